#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Scene.h"

namespace engine {

/// A scene load or unload in progress. Its completion flag becomes true on a later frame.
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    /// The error text when a load failed (the scene is then not loaded); empty otherwise.
    const std::string& Error() const { return error_; }

private:
    friend class SceneManager;
    bool done_ = false;
    std::string error_;
};

enum class LoadSceneMode { Single, Additive };

/// Where scenes come from: the content's scene list (engine/content adds the file-based one)
/// or scenes built in code (tests, the demo).
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool HasScene(std::string_view name) const = 0;
    /// Fills `scene` (the scene is already the target of new objects). On failure nothing of
    /// the scene may remain; the caller destroys what was created.
    virtual Status BuildScene(Scene& scene) = 0;
};

/// A SceneSource of scenes built by functions.
class CodeSceneSource : public SceneSource {
public:
    using Builder = std::function<void(Scene&)>;
    void Add(std::string name, Builder builder);
    bool HasScene(std::string_view name) const override;
    Status BuildScene(Scene& scene) override;

private:
    std::vector<std::pair<std::string, Builder>> builders_;
};

/// Loads and unloads scenes asynchronously, singly or additively, and keeps the objects
/// marked to survive single loads in a scene of their own.
class SceneManager {
public:
    explicit SceneManager(class World& world);
    ~SceneManager();

    void AddSource(std::unique_ptr<SceneSource> source);
    /// True when a scene of this name is in the content's scene list.
    bool CanLoadScene(std::string_view name) const;

    /// Starts loading; the scene is built at the start of the next frame. A single load first
    /// unloads every loaded scene. Unknown names complete with an error (and a log error).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts unloading the first loaded scene of this name; its objects are destroyed.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string name);

    /// The loaded scenes in load order (the survivors' scene is not listed).
    std::vector<Scene*> LoadedScenes() const;
    Scene* GetSceneByName(std::string_view name) const;
    /// The scene new objects go to: the last single-loaded scene, or one set explicitly.
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene) { active_ = scene; }
    /// Holds the objects kept across scene loads.
    Scene& PersistentScene() { return *persistent_; }
    /// Creates an empty loaded scene at once (tests, the headless demo).
    Scene& CreateScene(std::string name);

    /// Called after a scene has been loaded, with the scene and the mode.
    using LoadedCallback = std::function<void(Scene&, LoadSceneMode)>;
    int AddSceneLoadedListener(LoadedCallback callback);
    void RemoveSceneLoadedListener(int id);

    /// Runs the requests made before this frame; called by the world at the start of a frame.
    void ProcessRequests();

private:
    friend class World;
    struct Request {
        std::string name;
        LoadSceneMode mode;
        bool unload;
        std::shared_ptr<AsyncOperation> operation;
        std::int64_t frame;
    };
    void Load(Request& request);
    void Unload(Scene& scene);
    void RemoveUnloaded();

    World& world_;
    std::vector<std::unique_ptr<SceneSource>> sources_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Request> requests_;
    std::vector<std::pair<int, LoadedCallback>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
