#pragma once

namespace engine {
class ContentPack;
}

namespace game {

/// Lets content files use the game flow: the components GameManager, ProgressManager,
/// MissionManager, ButtonManager, AudioManager and AssetManager, and game presets as assets
/// (presets/<name>.preset.json, an object with the fields of GamePreset).
void RegisterCoreTypes(engine::ContentPack& content);

}  // namespace game
