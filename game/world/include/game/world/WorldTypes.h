#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

/// Lets content files name the world's component types (maps, portals, the avatar, the
/// camera rig, the object panner).
void RegisterWorldTypes(engine::ComponentRegistry& registry);

}  // namespace game
