#pragma once

#include <optional>
#include <vector>

#include "Document.h"
#include "engine/content/ContentPack.h"

namespace engine::content {

/// Where and how the objects of a file are made.
struct BuildRequest {
    const Document* document = nullptr;
    /// Parent of the file's root objects; null: roots of the target scene.
    Transform* parent = nullptr;
    const FieldOverrides* overrides = nullptr;
    /// World position and rotation of the first root, instead of its file transform's.
    std::optional<std::pair<Vec3, Quat>> placement;
};

/// Builds the objects of a file in `world` and returns its root objects. Every component type,
/// field, reference and asset is checked before the first object is made, so on failure
/// nothing was created. Objects wake up (Awake, OnEnable) with all their fields set.
Result<std::vector<SceneObject*>> BuildObjects(World& world, const ComponentRegistry& registry,
                                               AssetDatabase& assets, const BuildRequest& request);

}  // namespace engine::content
