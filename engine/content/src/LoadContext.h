#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Document.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

/// Reads the members of a file object into the fields of `owner`: an unknown member fails,
/// members the file leaves out keep their defaults. `parent` is the enclosing field of a
/// struct value; `ignoredKey` is a member that is not a field (a transform's "type").
Status ReadFieldObject(const nlohmann::json& values, const FieldSet& fields, void* owner,
                       content::LoadContext& context, const FieldReader* parent = nullptr,
                       std::string_view ignoredKey = {});

namespace content {

/// An object of a file while it is built: its transform settings and its components, which
/// belong to no object yet, so that a broken file leaves nothing behind.
struct StagedObject {
    const TransformKind* kind = nullptr;
    std::shared_ptr<void> settings;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<const ComponentType*> types;
};

/// What field readers need while one file is built, and where they are (for messages).
class LoadContext {
public:
    LoadContext(const Document& doc, AssetDatabase& assets, const ComponentRegistry& registry,
                std::vector<StagedObject>& staged)
        : doc(doc), assets(assets), registry(registry), staged(staged) {}

    /// "<file>: object '<id>', component '<Type>'" (or ", transform").
    std::string Location() const;
    /// The registered name of a component type, or its C++ name.
    std::string TypeName(const std::type_info& type) const;

    const Document& doc;
    AssetDatabase& assets;
    const ComponentRegistry& registry;
    std::vector<StagedObject>& staged;
    /// Object references found, set once the objects exist: the slot and the object's index.
    std::vector<std::pair<Ref<SceneObject>*, int>> objectRefs;

    int object = -1;
    const ComponentType* component = nullptr;  // null while the transform is read
    /// Field values given as overrides for the current component (an object), if any.
    const nlohmann::json* overrides = nullptr;
};

}  // namespace content
}  // namespace engine
