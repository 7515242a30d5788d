/*
 * Lists the scene files under the content root and builds scene and template documents into
 * objects in the current World. A scene goes by name: the name is checked against the folder's
 * listing, its file is loaded as a Document, and BuildObjects makes the objects. A template
 * arrives as an asset that already holds its document, so the Instantiate overloads only fill in a
 * BuildRequest and hand it to Make.
 */
#include "engine/content/ContentPack.h"

#include <algorithm>

#include "Builder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::string_view kSceneSuffix = ".scene.json";
}  // namespace

void ContentPack::SetRoot(std::filesystem::path root) {
    assets_.SetRoot(std::move(root));
}

std::vector<std::string> ContentPack::SceneNames() const {
    std::vector<std::string> names;
    // With an empty root the path below would be plain "scenes", looked up in the working
    // directory.
    if (Root().empty()) {
        return names;
    }
    std::error_code error;
    // The error_code overloads keep a missing folder from throwing; the iterator then equals end
    // and the list is empty.
    for (std::filesystem::directory_iterator it(Root() / "scenes", error), end; !error && it != end;
         it.increment(error)) {
        const std::string file = it->path().filename().string();
        // The strict comparison drops a file called just ".scene.json", whose scene name would be
        // empty. "Office.scene.json" has 17 characters, less 11 for the suffix, which leaves
        // "Office".
        if (file.size() > kSceneSuffix.size() && file.ends_with(kSceneSuffix) &&
            it->is_regular_file(error)) {
            names.push_back(file.substr(0, file.size() - kSceneSuffix.size()));
        }
    }
    // HasScene runs a binary search over this list, and directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

bool ContentPack::HasScene(std::string_view name) const {
    // Matched against the folder's listing, so names are exact even on case-blind file
    // systems and never reach outside the folder.
    const auto names = SceneNames();
    return std::binary_search(names.begin(), names.end(), name);
}

Status ContentPack::BuildScene(Scene& scene) {
    if (!HasScene(scene.Name())) {
        return Status::Error("no scene file is named '" + scene.Name() + "'");
    }
    const std::string file = std::string("scenes/") + scene.Name() + std::string(kSceneSuffix);
    auto document = content::LoadDocument(Root() / file, file, content::DocumentKind::Scene);
    if (!document) {
        return document.ToStatus();
    }
    content::BuildRequest request;
    request.document = document.Value().get();
    return content::BuildObjects(World::Current(), components_, assets_, request).ToStatus();
}

namespace {
// Sets the request's document itself, so callers leave that field alone. Failures are logged as
// well as returned, so they show up even when a caller drops the Result.
Result<SceneObject*> Make(ComponentRegistry& components, AssetDatabase& assets,
                          const Asset<SceneTemplate>& source, content::BuildRequest request) {
    if (!source) {
        const std::string error = "Cannot instantiate a template: none was given";
        Log::Error(error);
        return Status::Error(error);
    }
    request.document = &source->GetDocument();
    auto roots = content::BuildObjects(World::Current(), components, assets, request);
    if (!roots) {
        const std::string error =
            "Template '" + source->Name() + "' couldn't be instantiated: " + roots.Message();
        Log::Error(error);
        return Status::Error(error);
    }
    // ParseDocument accepts a Template document only with exactly one root, so the first root
    // stands for the whole template.
    return roots->front();
}
}  // namespace

Result<SceneObject*> ContentPack::Instantiate(const Asset<SceneTemplate>& source, Vec3 position,
                                              Quat rotation, Transform* parent,
                                              const FieldOverrides& overrides) {
    content::BuildRequest request;
    request.parent = parent;
    request.overrides = &overrides;
    request.placement = std::pair{position, rotation};
    return Make(components_, assets_, source, request);
}

// Leaves request.placement unset, where the overload above fills it with a position and rotation.
Result<SceneObject*> ContentPack::Instantiate(const Asset<SceneTemplate>& source, Transform* parent,
                                              const FieldOverrides& overrides) {
    content::BuildRequest request;
    request.parent = parent;
    request.overrides = &overrides;
    return Make(components_, assets_, source, request);
}

Result<SceneObject*> Instantiate(const Asset<SceneTemplate>& source, Vec3 position, Quat rotation,
                                 Transform* parent, const FieldOverrides& overrides) {
    return World::Current().Service<ContentPack>().Instantiate(source, position, rotation, parent,
                                                               overrides);
}

Result<SceneObject*> Instantiate(const Asset<SceneTemplate>& source, Transform* parent,
                                 const FieldOverrides& overrides) {
    return World::Current().Service<ContentPack>().Instantiate(source, parent, overrides);
}

}  // namespace engine
