#pragma once

#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "game/core/Stats.h"

namespace game {

/// A minigame the minigame manager can open: its id, display name and scene.
struct MinigameConfiguration {
    std::string ID;
    std::string Name;
    std::string SceneName;
};

/// A designer entry of a character's scripts; not read by the game.
struct ScenarioData {
    std::string ScriptFileName;
    int Intimacy = 0;
    std::vector<CustomStatsWithValue> Stats;
    int Day = 0;
};

/// A travel destination; not read by the game.
struct DestinationData {
    std::string Name;
    std::string SceneName;
    std::string PreviewSpriteName;
    std::string IconSpriteName;
    int BaseCost = 0;
    int BaseTime = 0;
    int IncomePotential = 0;
    int CustomerPotential = 0;
    int UnlockPrice = 0;
    int UnlockCountRequirement = 0;
    int FoodCost = 0;
    int FoodTime = 0;
};

/// A map as a data asset; referenced by maps, not read.
struct WorldData {
    std::string DisplayName;
    engine::Asset<engine::SceneTemplate> WorldTemplate;
    engine::Vec2 PlayerSpawnPosition;
    std::vector<engine::Asset<engine::SceneTemplate>> AvailableNpcs;
};

/// A kind of passer-by as a data asset; not read by the game.
struct NPCArchetypes {
    std::string ArchtypeID;
    std::string description;
    engine::ui::SpritePtr visualAssets;
    int TemplateID = 0;
    std::string demography;
    float movementSpeed = 0;
};

}  // namespace game
