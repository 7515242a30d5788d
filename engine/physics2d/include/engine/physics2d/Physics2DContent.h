#pragma once

namespace engine {

class ComponentRegistry;

/// Lets content files use 2D physics: Rigidbody2D (bodyType, gravityScale, fixedRotation) and
/// BoxCollider2D (size), CircleCollider2D (radius), PolygonCollider2D and EdgeCollider2D
/// (points), each with offset, isTrigger, density, friction and bounciness.
void RegisterPhysics2DTypes(ComponentRegistry& registry);

}  // namespace engine
