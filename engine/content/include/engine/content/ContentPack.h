#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

/// One per-instance change of a template's designer field; `value` is written as in a
/// template file (a number, [x, y, z], {"ref": "<id in the template>"}, an asset name...).
struct FieldOverride {
    /// Id of the object in the template; empty for the root.
    std::string object;
    /// Type name of the component (the first of that type on the object).
    std::string component;
    std::string field;
    nlohmann::json value;
};
using FieldOverrides = std::vector<FieldOverride>;

/// A world's content: the folder it comes from (scenes/, templates/, dialogue/, sprites/,
/// audio/, fonts/), the component types files may name and the asset database. Scene loads
/// (through FileSceneSource) and template instantiation build objects from files here.
class ContentPack : public WorldService {
public:
    /// Points the pack at a content folder; loaded assets are forgotten, kinds stay.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return assets_.Root(); }

    ComponentRegistry& Components() { return components_; }
    AssetDatabase& Assets() { return assets_; }

    /// The scene list: every scenes/<Name>.scene.json, by name, sorted.
    std::vector<std::string> SceneNames() const;
    bool HasScene(std::string_view name) const;
    /// Fills `scene` from scenes/<its name>.scene.json. On failure nothing was created.
    Status BuildScene(Scene& scene);

    /// Makes objects from a template: the root goes under `parent` (or into the active scene)
    /// at this world position and rotation, its scale as the file says. Fields, references and
    /// overrides are all set before any Awake. On failure nothing was created and the error is
    /// logged and returned.
    Result<SceneObject*> Instantiate(const Asset<SceneTemplate>& source, Vec3 position,
                                     Quat rotation, Transform* parent = nullptr,
                                     const FieldOverrides& overrides = {});
    /// Same, keeping the root's transform from the file as its local transform under `parent`.
    Result<SceneObject*> Instantiate(const Asset<SceneTemplate>& source,
                                     Transform* parent = nullptr,
                                     const FieldOverrides& overrides = {});

private:
    ComponentRegistry components_;
    AssetDatabase assets_;
};

/// ContentPack::Instantiate on the current world's content.
Result<SceneObject*> Instantiate(const Asset<SceneTemplate>& source, Vec3 position, Quat rotation,
                                 Transform* parent = nullptr, const FieldOverrides& overrides = {});
Result<SceneObject*> Instantiate(const Asset<SceneTemplate>& source, Transform* parent = nullptr,
                                 const FieldOverrides& overrides = {});

/// The content's scene list as a SceneSource: scenes/<Name>.scene.json files, so that
/// SceneManager::CanLoadScene and asynchronous loads work from files.
class FileSceneSource : public SceneSource {
public:
    explicit FileSceneSource(ContentPack& content) : content_(content) {}
    bool HasScene(std::string_view name) const override { return content_.HasScene(name); }
    Status BuildScene(Scene& scene) override { return content_.BuildScene(scene); }

private:
    ContentPack& content_;
};

}  // namespace engine
