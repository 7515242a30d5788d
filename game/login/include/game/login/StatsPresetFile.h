#pragma once

#include "engine/content/AssetDatabase.h"
#include "engine/core/Result.h"
#include "game/core/Stats.h"

namespace game {

/// A stats preset as an asset of the content pack.
struct StatsPresetAsset : StatsData {
    /// The asset's name (its file name); not a field of the file.
    std::string name;
};

/// Reads a stats preset file (presets/<Name>.stats.json): {"Name": ..., "StatsList": [{"Name":
/// ..., "DisplayName": ...}, ...]}. Unknown members, a category without a name and a repeated
/// name are errors that name the file.
engine::Result<StatsPresetAsset> LoadStatsPreset(const engine::AssetFile& file);

}  // namespace game
