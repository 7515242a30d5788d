/*
 * Owns the scene objects and takes them through creation, activation, the phases of a frame,
 * routines and delayed destruction. Step makes this world current, advances the clocks, runs
 * starts, fixed steps, updates, routines and late updates, and then frees what was marked
 * destroyed. Objects and components know their index in the world's flat lists, so changes to
 * those lists must update the indices too. Callbacks may create, disable or destroy things while a
 * pass runs, which is why many loops go by index, move a list out first or hold a Ref.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Each thread has its own current world, so one set on one thread is not seen on another.
thread_local World* current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// Remembers the world that was current, which the destructor puts back; nested worlds therefore
// have to end in reverse order of their creation.
World::World() : previous_(current), scenes_(std::make_unique<SceneManager>(*this)) {
    rng_.seed(std::random_device{}());
    current = this;
}

World::~World() {
    // Everything is destroyed with the usual callbacks; callbacks may create or destroy more.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        for (const auto& object : objects_) {
            // Roots are enough, as MarkDestroyed covers the subtree. A root already pending is
            // queued twice, but its second Ref has expired by the time it is reached.
            if (!object->transform_->Parent()) {
                MarkDestroyed(*object);
            }
        }
        FlushDestroys();
    }
    // Finish lowers a counter in the owning component, so this has to run before objects_ is
    // cleared.
    for (RoutineEntry& entry : routines_) {
        Finish(entry);
    }
    routines_.clear();
    objects_.clear();
    systems_.clear();
    services_.clear();
    current = previous_;
}

World& World::Current() {
    return *current;
}
bool World::HasCurrent() {
    return current != nullptr;
}

// ---- objects ----

Scene* World::TargetScene() {
    if (buildingScene_) {
        return buildingScene_;
    }
    if (!scenes_->ActiveScene()) {
        scenes_->CreateScene("Untitled");
    }
    return scenes_->ActiveScene();
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    // A child joins its parent's scene, whatever scene is active or being built.
    Scene* scene = parent ? parent->Owner().GetScene() : TargetScene();
    objects_.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), scene)));
    SceneObject& object = *objects_.back();
    object.worldIndex_ = objects_.size() - 1;
    if (parent) {
        object.transform_->parent_ = parent;
        parent->children_.push_back(object.transform_.get());
    } else {
        scene->roots_.push_back(&object);
    }
    // The object has no components yet, so the flag can be set directly without any callbacks
    // being due.
    object.activeInHierarchy_ = !parent || parent->Owner().activeInHierarchy_;
    if (batchDepth_ > 0) {
        batchObjects_.emplace_back(&object);
    }
    return object;
}

void World::EndActivationBatch() {
    // Only the end of the outermost batch does the work; inner ones just lower the depth.
    if (--batchDepth_ > 0) {
        return;
    }
    // Callbacks run by RefreshActive may open a new batch and add to batchObjects_, so the loop
    // works on a list of its own. Objects queued twice do no harm, since RefreshComponent acts
    // only on a change of state.
    auto objects = std::move(batchObjects_);
    batchObjects_.clear();
    for (const Ref<SceneObject>& ref : objects) {
        if (SceneObject* object = ref.Get()) {
            RefreshActive(*object);
        }
    }
}

void World::MoveToScene(SceneObject& root, Scene& scene) {
    // Comes before scene_ is rewritten, because a root is looked up in the list of its old scene.
    root.transform_->DetachFromParent();
    scene.roots_.push_back(&root);
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->scene_ = &scene;
        for (Transform* child : o->transform_->children_) {
            stack.push_back(child->owner_);
        }
    }
}

void World::KeepAcrossSceneLoads(SceneObject& object) {
    SceneObject* root = &object;
    // Climbs to the root because a child shares its parent's scene: keeping one object moves the
    // whole tree it belongs to.
    while (root->transform_->Parent()) {
        root = &root->transform_->Parent()->Owner();
    }
    if (root->survivesSceneLoads_) {
        return;
    }
    root->survivesSceneLoads_ = true;
    MoveToScene(*root, scenes_->PersistentScene());
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (Scene* scene : scenes_->LoadedScenes()) {
        roots.insert(roots.end(), scene->RootObjects().begin(), scene->RootObjects().end());
    }
    const auto& kept = scenes_->PersistentScene().RootObjects();
    roots.insert(roots.end(), kept.begin(), kept.end());
    return roots;
}

SceneObject* World::FindObject(std::string_view name) const {
    for (Scene* scene : scenes_->LoadedScenes()) {
        if (SceneObject* o = scene->FindObject(name)) {
            return o;
        }
    }
    return scenes_->PersistentScene().FindObject(name);
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (Scene* scene : scenes_->LoadedScenes()) {
        if (SceneObject* o = scene->FindWithTag(tag)) {
            return o;
        }
    }
    return scenes_->PersistentScene().FindWithTag(tag);
}

// ---- activation ----

void World::RefreshActive(SceneObject& root) {
    if (batchDepth_ > 0) {
        batchObjects_.emplace_back(&root);
        return;
    }
    // Parents first; each object reads its parent's state when its turn comes, so a callback
    // that changes the hierarchy on the way is seen.
    std::vector<Ref<SceneObject>> stack{Ref<SceneObject>(&root)};
    while (!stack.empty()) {
        // Gives null for an object freed while it waited on the stack.
        SceneObject* o = stack.back().Get();
        stack.pop_back();
        if (!o) {
            continue;
        }
        Transform* parent = o->transform_->Parent();
        // An object that is itself active under an inactive parent comes out inactive; its own
        // flag stays, so it returns when the parent does.
        o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->owner_->activeInHierarchy_);
        // Goes by index and reads the size anew, since Awake or OnEnable may attach components and
        // move the vector.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            RefreshComponent(*o->components_[i]);
        }
        const auto& children = o->transform_->children_;
        // Pushed in reverse so that the first child is popped first: for children A and B, A and
        // its subtree are handled before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.emplace_back((*it)->owner_);
        }
    }
}

void World::RefreshComponent(Component& c) {
    SceneObject& o = *c.owner_;
    if (batchDepth_ > 0) {
        batchObjects_.emplace_back(&o);
        return;
    }
    // Awake depends only on the object being active, so a disabled component is woken too; awoken_
    // is set before the call and keeps it to one.
    if (o.activeInHierarchy_ && !c.awoken_) {
        if (c.destroyPending_) {
            return;  // never woken, never will be
        }
        c.awoken_ = true;
        c.Awake();
    }
    // Worked out after Awake, which may itself have disabled the component or deactivated the
    // object.
    bool shouldLive = o.activeInHierarchy_ && c.enabled_;
    if (shouldLive && !c.live_ && !c.destroyPending_) {
        // Set before OnEnable, so a nested refresh from that callback does not enable the
        // component a second time.
        c.live_ = true;
        if (!c.started_) {
            pendingStart_.push_back(&c);
        }
        c.OnEnable();
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        // Routines end before OnDisable runs, so the callback finds none of them waiting; one that
        // is running right now is only flagged to stop.
        StopAllRoutines(c);
        c.OnDisable();
    }
}

// ---- destruction ----

void World::Destroy(SceneObject& object) {
    if (!object.destroyPending_) {
        MarkDestroyed(object);
    }
}

void World::MarkDestroyed(SceneObject& object) {
    // Only the top object is queued, while the whole subtree gets the mark. The marked components
    // get no more updates or Start, but stay in memory until FlushDestroys.
    pendingDestroyObjects_.emplace_back(&object);
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            c->destroyPending_ = true;
        }
        for (Transform* child : o->transform_->children_) {
            stack.push_back(child->owner_);
        }
    }
}

void World::Destroy(Component& component) {
    if (!component.destroyPending_) {
        component.destroyPending_ = true;
        pendingDestroyComponents_.emplace_back(&component);
    }
}

void World::FlushDestroys() {
    // OnDisable/OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // The list is moved out because the callbacks may queue more; those entries are taken by
        // the next turn of the outer loop.
        auto components = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (const Ref<Component>& ref : components) {
            if (Component* c = ref.Get()) {
                DestroyComponentNow(*c);
            }
        }
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* o = ref.Get()) {
                DestroyNow(*o);
            }
        }
    }
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                      components_.end());
    // Closing the gaps shifts later entries: in [A, null, C], C moves from slot 2 to slot 1 and
    // its dispatchIndex_ must follow.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->dispatchIndex_ = i;
    }
    scenes_->RemoveUnloaded();
}

void World::DestroyComponentNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        StopAllRoutines(c);
        c.OnDisable();
    }
    // OnDestroy pairs with Awake: a component that never woke is removed without it.
    if (c.awoken_) {
        c.OnDestroy();
    }
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &c),
                        pendingStart_.end());
    // The slot is emptied rather than erased, which keeps the other components' dispatchIndex_
    // valid until FlushDestroys closes the gaps.
    components_[c.dispatchIndex_] = nullptr;
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Taken out of the list first, so the component is freed only at the end of this block,
        // after its Refs have expired.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        doomed->ExpireRefs();
    }
}

void World::DestroyNow(SceneObject& root) {
    std::vector<SceneObject*> subtree{&root};
    // The list grows while it is walked, which collects the subtree level by level, parents before
    // children.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform_->children_) {
            subtree.push_back(child->owner_);
        }
    }
    // Every live component of the subtree gets OnDisable before the first OnDestroy, so no
    // OnDestroy meets a part of the tree that is still enabled.
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->live_) {
                c->live_ = false;
                StopAllRoutines(*c);
                c->OnDisable();
            }
        }
    }
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->awoken_) {
                c->OnDestroy();
            }
        }
    }
    root.transform_->DetachFromParent();
    // Raw pointers and Refs to the whole subtree are cleared before anything is freed in the next
    // loop.
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c.get()),
                                pendingStart_.end());
            components_[c->dispatchIndex_] = nullptr;
            c->ExpireRefs();
        }
        o->ExpireRefs();
    }
    for (SceneObject* o : subtree) {
        std::size_t index = o->worldIndex_;
        // The last object fills the gap, so removal needs no shifting: with 5 objects, removing
        // index 1 moves the one at 4 to 1. If the object is itself the last, the swap changes
        // nothing.
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = index;
        objects_.pop_back();  // frees the object with its transform and components
    }
}

// ---- the frame ----

void World::ForEachSystem(void (WorldSystem::*phase)()) {
    // By index: a system may add another (its first use) while the phase runs, which would
    // move the list under an iterator. A system added now takes its first turn at once.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        (systems_[i].get()->*phase)();
    }
}

void World::Step(float realSeconds) {
    // Restored at the end, so a world stepped from within another one leaves the outer world
    // current.
    World* outer = current;
    current = this;
    ++frameCount;
    unscaledDeltaTime = realSeconds;
    // With a scale of 0.5, a frame of 0.02 seconds adds 0.01 to time and 0.02 to unscaledTime.
    deltaTime = realSeconds * timeScale;
    unscaledTime += realSeconds;
    time += deltaTime;

    ForEachSystem(&WorldSystem::BeginFrame);
    scenes_->ProcessRequests();
    // Start comes before a component's first physics step and trigger callback, also on the
    // frame its scene loads; those made during the fixed steps start before the Updates.
    RunStarts();
    RunFixedSteps();
    RunStarts();
    RunUpdates(false);
    ForEachSystem(&WorldSystem::AfterUpdate);
    ResumeRoutines();
    RunUpdates(true);
    ForEachSystem(&WorldSystem::EndFrame);
    // Freeing waits until the passes are over, so the raw component pointers they use stay valid.
    FlushDestroys();
    // Finished and stopped routines leave their slots here, when no routine is running.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return !e.handle; }),
                    routines_.end());
    current = outer;
}

void World::RunFixedSteps() {
    // With steps of 0.02, a remainder of 0.005 and a frame of 0.05 make 0.055: two steps run and
    // 0.015 is carried over. A total of 1.0 runs eight steps, and the 0.84 left is cut to 0.02.
    fixedAccumulator_ += deltaTime;
    for (int steps = 0; fixedAccumulator_ >= fixedDeltaTime && steps < kMaxFixedStepsPerFrame;
         ++steps) {
        fixedAccumulator_ -= fixedDeltaTime;
        std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->live_ && c->started_ && !c->destroyPending_) {
                c->FixedUpdate();
            }
        }
        // By index, as in ForEachSystem: trigger handlers may bring a new system into use.
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->FixedStep(fixedDeltaTime);
        }
    }
    // A long frame does not build up a debt of steps to catch up on.
    fixedAccumulator_ = std::min<double>(fixedAccumulator_, fixedDeltaTime);
}

void World::RunStarts() {
    // A component enabled by one of these Start calls lands in the emptied pendingStart_ and waits
    // for the next RunStarts.
    auto due = std::move(pendingStart_);
    pendingStart_.clear();
    for (std::size_t i = 0; i < due.size(); ++i) {
        Component* c = due[i];
        // A component disabled before its Start is queued again when it is next enabled.
        if (c->live_ && !c->started_ && !c->destroyPending_) {
            // A component disabled and enabled again before its Start is in the list twice; with
            // the flag set, the second entry is skipped.
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunUpdates(bool late) {
    std::size_t n = components_.size();  // components added during the pass wait a frame
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Tested at each component's turn, so one that an earlier callback disabled or destroyed
        // is skipped within the same pass.
        if (c && c->live_ && c->started_ && !c->destroyPending_) {
            if (late) {
                c->LateUpdate();
            } else {
                c->Update();
            }
        }
    }
}

// ---- routines ----

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    h.promise().owner = &owner;
    // Copied now because Resume may run the routine to its end, and Finish then destroys the
    // promise.
    auto status = h.promise().status;
    routines_.push_back({h, &owner});
    ++owner.routineCount_;
    // The routine runs at once up to its first wait, before StartRoutine returns.
    Resume(routines_.size() - 1);
    return RoutineHandle(std::move(status));
}

bool World::StartNested(Routine::Handle waiter, Routine nested) {
    Component* owner = waiter.promise().owner;
    if (!owner || !owner->live_) {
        return false;
    }
    RoutineHandle child = StartRoutine(*owner, std::move(nested));
    // A nested routine that finished without waiting leaves nothing to wait for, so the waiter
    // gets false and no wait is set up.
    if (!child.IsRunning()) {
        return false;
    }
    RoutineWait& w = waiter.promise().wait;
    w.kind = RoutineWait::Kind::Condition;
    w.suspendedFrame = frameCount;
    // Captures the status, which can still be read once the child's coroutine is destroyed. The
    // child comes after its waiter in routines_, so if it ends during ResumeRoutines, the waiter
    // goes on a frame later.
    w.condition = [status = child.Status()] { return status->done; };
    return true;
}

void World::Resume(std::size_t index) {
    // While this is set, a stop request from inside the routine only flags the entry; destroying a
    // coroutine that is executing would be undefined behaviour.
    routines_[index].running = true;
    Routine::Handle h = routines_[index].handle;
    h.resume();
    RoutineEntry& entry = routines_[index];  // the vector may have grown meanwhile
    entry.running = false;
    if (h.done() || entry.stopped) {
        Finish(entry);
    }
}

void World::Finish(RoutineEntry& entry) {
    if (!entry.handle) {
        return;
    }
    Routine::Handle h = entry.handle;
    // The emptied slot makes a second Finish do nothing and stays in place until Step removes it,
    // so indices in use by ResumeRoutines remain valid.
    entry.handle = {};
    --entry.owner->routineCount_;
    // Has to precede destroy, which ends the promise this status is reached through.
    h.promise().status->done = true;
    h.destroy();
}

bool World::WaitIsOver(const RoutineWait& wait) const {
    // Even a wait of zero length lasts until a later frame: with suspendedFrame 10, the earliest
    // resumption is in frame 11.
    if (frameCount <= wait.suspendedFrame) {
        return false;
    }
    constexpr double kEpsilon = 1e-7;
    switch (wait.kind) {
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::ScaledTime:
            // Summed frame times can fall a hair short: at time 0.99999995, a wait until 1.0
            // already counts as over. With a time scale of 0, time stands still and so does this
            // wait.
            return time + kEpsilon >= wait.until;
        case RoutineWait::Kind::RealTime:
            return unscaledTime + kEpsilon >= wait.until;
        case RoutineWait::Kind::Condition:
            return !wait.condition || wait.condition();
    }
    return true;
}

void World::ResumeRoutines() {
    std::size_t n = routines_.size();  // routines started during the pass already ran
    for (std::size_t i = 0; i < n; ++i) {
        // Fetched anew on each turn, since a resumed routine may start others and make the vector
        // reallocate.
        RoutineEntry& entry = routines_[i];
        if (entry.handle && !entry.running && WaitIsOver(entry.handle.promise().wait)) {
            Resume(i);
        }
    }
}

void World::StopRoutine(const RoutineHandle& handle) {
    if (!handle.IsRunning()) {
        return;
    }
    for (RoutineEntry& entry : routines_) {
        if (entry.handle && entry.handle.promise().status == handle.Status()) {
            if (entry.running) {
                entry.stopped = true;  // ends when it next waits
            } else {
                Finish(entry);
            }
            return;
        }
    }
}

void World::StopAllRoutines(Component& owner) {
    // The count spares components without routines a search through the whole list.
    if (owner.routineCount_ == 0) {
        return;
    }
    for (RoutineEntry& entry : routines_) {
        if (entry.handle && entry.owner == &owner) {
            if (entry.running) {
                // This happens when a routine disables its own component: it runs on to its next
                // wait, where Resume finishes it.
                entry.stopped = true;
            } else {
                Finish(entry);
            }
        }
    }
}

}  // namespace engine
