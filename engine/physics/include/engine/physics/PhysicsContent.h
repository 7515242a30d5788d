#pragma once

namespace engine {

class ComponentRegistry;

/// Lets content files use 3D colliders: BoxCollider (size), SphereCollider (radius),
/// CapsuleCollider (radius, height, direction) and MeshCollider (model, node), each with
/// center, isTrigger and layer.
void RegisterPhysicsTypes(ComponentRegistry& registry);

}  // namespace engine
