/*
 * Queues scene loads and unloads and carries them out when ProcessRequests runs. A load finds a
 * source that knows the name, lets it build the scene inside an activation batch, picks the active
 * scene and then tells the listeners. Callers follow a request through a shared AsyncOperation,
 * which ends as done whether it worked or not. An unloaded scene stays in the list until its root
 * objects are gone and RemoveUnloaded drops it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void CodeSceneSource::Add(std::string name, Builder builder) {
    builders_.emplace_back(std::move(name), std::move(builder));
}

bool CodeSceneSource::HasScene(std::string_view name) const {
    return std::any_of(builders_.begin(), builders_.end(),
                       [name](const auto& b) { return b.first == name; });
}

Status CodeSceneSource::BuildScene(Scene& scene) {
    for (auto& [name, builder] : builders_) {
        // The first builder added under a name is the one used; a later duplicate is never
        // reached.
        if (name == scene.Name()) {
            builder(scene);
            return {};
        }
    }
    return Status::Error("no scene named '" + scene.Name() + "'");
}

SceneManager::SceneManager(World& world)
    : world_(world), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::AddSource(std::unique_ptr<SceneSource> source) {
    sources_.push_back(std::move(source));
}

bool SceneManager::CanLoadScene(std::string_view name) const {
    return std::any_of(sources_.begin(), sources_.end(),
                       [name](const auto& s) { return s->HasScene(name); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // The frame number is what holds the request back until a later frame.
    requests_.push_back({std::move(name), mode, false, op, world_.frameCount});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    // The mode is only a filler here, since the unload path does not read it.
    requests_.push_back({std::move(name), LoadSceneMode::Additive, true, op, world_.frameCount});
    return op;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& s : scenes_) {
        if (s->loaded_) {
            loaded.push_back(s.get());
        }
    }
    return loaded;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->loaded_ && s->name_ == name) {
            return s.get();
        }
    }
    return nullptr;
}

Scene& SceneManager::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    // A created scene becomes active only when there is no active one.
    if (!active_) {
        active_ = scenes_.back().get();
    }
    return *scenes_.back();
}

int SceneManager::AddSceneLoadedListener(LoadedCallback callback) {
    listeners_.emplace_back(nextListenerId_, std::move(callback));
    return nextListenerId_++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

void SceneManager::ProcessRequests() {
    // Requests made during this processing (by Awake, or by a listener) wait for the next frame.
    std::vector<Request> due;
    // With frameCount at 8, a request stamped 7 is due and one stamped 8 stays queued. The stable
    // partition keeps both groups in the order they were made, so an unload followed by a load
    // runs that way round.
    auto later =
        std::stable_partition(requests_.begin(), requests_.end(),
                              [this](const Request& r) { return r.frame < world_.frameCount; });
    // The due requests move to a local list because callbacks may append to requests_, which could
    // invalidate references into it.
    std::move(requests_.begin(), later, std::back_inserter(due));
    requests_.erase(requests_.begin(), later);
    for (Request& request : due) {
        if (request.unload) {
            if (Scene* scene = GetSceneByName(request.name)) {
                Unload(*scene);
            } else {
                request.operation->error_ = "Scene '" + request.name + "' is not loaded";
                Log::Warning(request.operation->error_);
            }
            // Done is set on failure too; error_ is what tells the outcomes apart.
            request.operation->done_ = true;
        } else {
            Load(request);
        }
    }
}

void SceneManager::Load(Request& request) {
    AsyncOperation& op = *request.operation;
    SceneSource* source = nullptr;
    // Sources are asked in the order they were added, and the first that has the scene wins.
    for (auto& s : sources_) {
        if (s->HasScene(request.name)) {
            source = s.get();
            break;
        }
    }
    if (!source) {
        op.error_ = "Scene '" + request.name + "' couldn't be loaded: it is not in the scene list";
        Log::Error(op.error_);
        op.done_ = true;
        return;
    }
    // This comes after the source lookup, so an unknown name leaves the current scenes loaded.
    // LoadedScenes returns a copy, which Unload cannot disturb.
    if (request.mode == LoadSceneMode::Single) {
        for (Scene* scene : LoadedScenes()) {
            Unload(*scene);
        }
    }
    scenes_.push_back(std::make_unique<Scene>(request.name));
    // The reference survives growth of scenes_, because the vector holds pointers and not the
    // scenes themselves.
    Scene& scene = *scenes_.back();
    Status status;
    {
        // The batch closes at the end of this block, after buildingScene_ has its earlier value
        // back. Objects made while the new ones wake up are therefore not taken as part of the
        // build, and waking comes before the operation is done and the listeners run.
        ActivationBatch batch(world_);
        Scene* previous = world_.buildingScene_;
        world_.buildingScene_ = &scene;
        status = source->BuildScene(scene);
        world_.buildingScene_ = previous;
        if (!status) {
            // Nothing half-built stays: the scene's objects go before anything wakes up.
            Unload(scene);
        }
    }
    op.done_ = true;
    if (!status) {
        op.error_ = "Scene '" + request.name + "' couldn't be loaded: " + status.Message();
        Log::Error(op.error_);
        return;
    }
    // An Additive load takes over as active only when no loaded scene holds that place.
    if (request.mode == LoadSceneMode::Single || !active_ || !active_->loaded_) {
        active_ = &scene;
    }
    // Iterates over a copy so that a callback may add or remove listeners. One removed by an
    // earlier callback is still called this time.
    auto listeners = listeners_;
    for (auto& [id, callback] : listeners) {
        callback(scene, request.mode);
    }
}

void SceneManager::Unload(Scene& scene) {
    // Cleared first so that LoadedScenes below no longer offers this scene as the next active one.
    scene.loaded_ = false;
    // Walks a copy of the roots, so the loop does not depend on what Destroy does to the list.
    for (SceneObject* root : std::vector<SceneObject*>(scene.roots_)) {
        world_.Destroy(*root);
    }
    if (active_ == &scene) {
        active_ = nullptr;
        for (Scene* s : LoadedScenes()) {
            // The loop runs to the end, so the last loaded scene wins: with A and B left, B
            // becomes active. With none left, active_ stays null.
            active_ = s;
        }
    }
}

void SceneManager::RemoveUnloaded() {
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [](const auto& s) { return !s->loaded_ && s->roots_.empty(); }),
                  scenes_.end());
}

}  // namespace engine
