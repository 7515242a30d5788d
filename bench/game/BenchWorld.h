#pragma once

#include <filesystem>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/app/MainSceneStart.h"

namespace dermaga::bench {

/// Sets `world` up as the game starts, for a benchmark: data and preferences folders under
/// `root` (no machine id files), only errors logged, the game's content types registered.
inline void PrepareGameWorld(engine::World& world, const std::filesystem::path& root) {
    engine::PlatformConfig config;
    config.dataDir = root / "data";
    config.configDir = root / "config";
    config.machineIdFiles.clear();
    world.Service<engine::Platform>().Configure(config);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    game::RegisterContentTypes(world.Service<engine::ContentPack>());
}

}  // namespace dermaga::bench
