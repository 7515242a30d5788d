/*
 * Holds the player's state in one component, created on first use, with lookups for stats by name
 * and NPCs by ID. Awake resets the previous scores, map flags and lookups, and Start sets day and
 * session to 1, so a save has to be restored after Start to keep its own. The lists own the truth;
 * the dictionaries point at the same entries and need a refresh whenever a list is replaced.
 */
#include "game/core/GameData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "game/core/DecimalText.h"

namespace game {

GameData& GameData::Instance() {
    if (GameData* registered = engine::Singleton<GameData>::Instance()) {
        return *registered;
    }
    auto& model = engine::SceneObject::Create("GameData").AddComponent<GameData>();
    // Registered here as well: inside a scene build the new component wakes up only later.
    engine::Singleton<GameData>::RegisterFirstWins(model);
    return model;
}

void GameData::Awake() {
    engine::Singleton<GameData>::RegisterFirstWins(*this);
    prevScore = {};
    MapNeedsReset = {false, false};
    MapAlreadyReset = {false, false};
    Initialize();
}

void GameData::Start() {
    CurrentDay = 1;
    SessionId = 1;
}

void BaseGameData::Initialize() {
    PlayerStatsDictionary.clear();
    NPCDictionary.clear();
}

void BaseGameData::CheckStatsPreset(const StatsData* statsPreset) {
    // Builds the categories, each with score 0, only when there are none, so restored scores
    // survive. The dictionaries are refreshed in either case.
    if (PlayerStats.empty() && statsPreset) {
        for (const CustomStats& stats : statsPreset->StatsList) {
            PlayerStats.push_back(
                std::make_shared<CustomStatsWithValue>(stats.Name, stats.DisplayName));
        }
    }
    RefreshDictionaries();
}

void BaseGameData::RefreshDictionaries() {
    engine::Log::Info("Preparing Stats Dictionary");
    // An empty list leaves the dictionary as it was; the same holds for the NPCs below.
    if (!PlayerStats.empty()) {
        PlayerStatsDictionary.clear();
        for (const auto& stats : PlayerStats) {
            // Shares the entry with the list, so a score changed through one shows in the other.
            // Of two equal names the first is kept.
            PlayerStatsDictionary.emplace(stats->Name, stats);
        }
    }
    engine::Log::Info("Stats Dictionary Count: " + std::to_string(PlayerStatsDictionary.size()));
    engine::Log::Info("Preparing NPC Dictionary");
    if (!UnlockedNPCList.empty()) {
        NPCDictionary.clear();
        for (const auto& npc : UnlockedNPCList) {
            NPCDictionary.emplace(npc->ID, npc);
        }
    }
    engine::Log::Info("NPC Dictionary Count: " + std::to_string(NPCDictionary.size()));
    engine::Log::Info("Finished Preparing Dictionary");
    statsDictionaryReady = true;
}

bool BaseGameData::IsPlayerMale() const {
    std::string gender = ToLowerAscii(Gender);
    // An unset gender counts as male, and "M" or "Male" match in any case; other text does not.
    return gender.empty() || gender == "male" || gender == "m";
}

bool BaseGameData::CheckNPCUnlocked(const std::string& npcId) const {
    // Searches the list itself, so the answer is right even before the dictionary is refreshed.
    return std::any_of(UnlockedNPCList.begin(), UnlockedNPCList.end(),
                       [&npcId](const auto& npc) { return npc->ID == npcId; });
}

int GameData::LoadFromServer() {
    return 9999;
}

}  // namespace game
