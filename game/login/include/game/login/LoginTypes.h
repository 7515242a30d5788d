#pragma once

namespace engine {
class ContentPack;
}  // namespace engine

namespace game {

/// Lets content files name the start-up components (SplashScreenManager, LoginManager) and
/// the stats presets (presets/<Name>.stats.json).
void RegisterLoginTypes(engine::ContentPack& content);

}  // namespace game
