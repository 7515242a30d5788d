#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// A subsystem stepped by the world (physics, input, audio, rendering). Hooks run in the
/// order the systems were added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Start of a frame, before any component callback (input is latched here).
    virtual void BeginFrame() {}
    /// Once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float /*seconds*/) {}
    /// After every component's Update, before routines resume and LateUpdate (tweens).
    virtual void AfterUpdate() {}
    /// After LateUpdate and before destroyed objects are removed (rendering).
    virtual void EndFrame() {}
};

/// A process-wide service owned by the world (preferences, input state, asset database).
class WorldService {
public:
    virtual ~WorldService() = default;
};

/// The running game: every scene object, the scenes, the clock, the routines and the
/// services. One world is current per thread; the static helpers (Time, Random,
/// SceneObject::Create) act on it. Tests create a fresh world per case.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world; there must be one.
    static World& Current();
    static bool HasCurrent();

    /// Advances one frame of `realSeconds` (scaled by the time scale): scene requests, Start
    /// of the components due, fixed steps (FixedUpdate, physics and its callbacks), Start of
    /// those the fixed steps made, Update, after-update hooks, routines, LateUpdate,
    /// end-of-frame hooks, then the destroys.
    void Step(float realSeconds);

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    template <class T>
    SceneObject& CreateObjectWith(std::string name, Transform* parent = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void KeepAcrossSceneLoads(SceneObject& object);

    SceneManager& Scenes() { return *scenes_; }

    /// The root objects of every loaded scene in load order, then the survivors'.
    std::vector<SceneObject*> RootObjects() const;
    /// The first active object with this name in any loaded scene (survivors included).
    SceneObject* FindObject(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    /// The service of type T, created on first use.
    template <class T>
    T& Service();
    /// Adds a system; the world owns it.
    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

    // Clock (read through engine::Time).
    float deltaTime = 0, unscaledDeltaTime = 0;
    double time = 0, unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0;

    // Screen size in pixels (read through engine::Screen); landscape by default.
    int screenWidth = 1920, screenHeight = 1080;
    float screenDpi = 96;

    std::mt19937& Rng() { return rng_; }

    /// Number of routines held (tests, benchmarks); finished ones leave at the end of a frame.
    std::size_t RoutineCount() const { return routines_.size(); }

    // ---- used by Component and the awaitables ----
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines(Component& owner);
    /// Starts a nested routine for `waiter` and makes the waiter wait for it; false when the
    /// nested routine finished at once (the waiter goes on without suspending).
    bool StartNested(Routine::Handle waiter, Routine nested);
    void RefreshActive(SceneObject& object);
    void RefreshComponent(Component& component);

    /// While a batch is open, new objects and components wait for their Awake/OnEnable until
    /// the batch closes, so that a loader can set fields and references first.
    void BeginActivationBatch() { ++batchDepth_; }
    void EndActivationBatch();

private:
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        bool running = false;
        bool stopped = false;
    };

    void Register(SceneObject& object, Scene* scene);
    void RunStarts();
    void RunUpdates(bool late);
    void RunFixedSteps();
    void ForEachSystem(void (WorldSystem::*phase)());
    void ResumeRoutines();
    bool WaitIsOver(const RoutineWait& wait) const;
    void Resume(std::size_t index);
    void Finish(RoutineEntry& entry);
    void FlushDestroys();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void MarkDestroyed(SceneObject& object);
    Scene* TargetScene();
    void MoveToScene(SceneObject& root, Scene& scene);

    friend class SceneManager;
    friend class SceneObject;
    World* previous_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // dispatch order; nulls are removed at frame end
    std::vector<Component*> pendingStart_;
    std::vector<Ref<SceneObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<RoutineEntry> routines_;
    std::unique_ptr<SceneManager> scenes_;
    Scene* buildingScene_ = nullptr;  // set while a scene source fills a scene
    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::mt19937 rng_;
    double fixedAccumulator_ = 0;
    int batchDepth_ = 0;
    std::vector<Ref<SceneObject>> batchObjects_;
};

/// Opens an activation batch for its lifetime (see World::BeginActivationBatch).
class ActivationBatch {
public:
    explicit ActivationBatch(World& world) : world_(world) { world_.BeginActivationBatch(); }
    ~ActivationBatch() { world_.EndActivationBatch(); }
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;

private:
    World& world_;
};

// ---- templates ----

template <class T>
SceneObject& World::CreateObjectWith(std::string name, Transform* parent) {
    SceneObject& object = CreateObject(std::move(name), nullptr);
    object.transform_ = std::make_unique<T>(object);
    if (parent) {
        object.transform_->SetParent(parent, false);
    }
    return object;
}

template <class T>
SceneObject& SceneObject::CreateWith(std::string name, Transform* parent) {
    return World::Current().CreateObjectWith<T>(std::move(name), parent);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (Scene* scene : scenes_->LoadedScenes()) {
        if (T* t = scene->FindObjectOfType<T>(includeInactive)) {
            return t;
        }
    }
    return scenes_->PersistentScene().FindObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Scene* scene : scenes_->LoadedScenes()) {
        auto more = scene->FindObjectsOfType<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    auto more = scenes_->PersistentScene().FindObjectsOfType<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
    return found;
}

template <class T>
T& World::Service() {
    static_assert(std::is_base_of_v<WorldService, T>);
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) {
        slot = std::make_unique<T>();
    }
    return static_cast<T&>(*slot);
}

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
    systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T&>(*systems_.back());
}

template <class T>
T* World::GetSystem() const {
    for (const auto& s : systems_) {
        if (auto* t = dynamic_cast<T*>(s.get())) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace engine
