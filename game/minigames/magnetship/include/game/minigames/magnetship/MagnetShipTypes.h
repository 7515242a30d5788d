#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers the magnet-ship game's components for content files, by their namespaced names:
/// MagnetShip.GameManager, .GameSettings, .References, .Template, .SpawnPoint and .Boat.
void RegisterMagnetShipTypes(engine::ComponentRegistry& registry);

}  // namespace game
