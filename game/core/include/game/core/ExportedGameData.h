#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/MissionData.h"
#include "game/core/NPCData.h"
#include "game/core/Stats.h"

namespace game {

class GameData;

/// The base half of the save record (keys 1 to 15 of the save file).
struct BaseExportedGameData {
    int CurrentDay = 0;
    int CurrentDayNameIndex = 0;
    int MaxDayIndex = 0;
    int Level = 0;
    int Coins = 0;
    int CurrentEnergy = 0;
    int CurrentStamina = 0;
    /// Shared with the model, as its list is.
    std::vector<std::shared_ptr<CustomStatsWithValue>> PlayerStats;
    std::vector<std::shared_ptr<NPCData>> UnlockedNPCList;
    std::string LastLoadedMap;
    float LastPlayerLocationX = 0;
    float LastPlayerLocationY = 0;
    float LastPlayerLocationZ = 0;
    /// Never filled.
    std::vector<bool> FixedMissionStatus;
    /// Never filled.
    std::vector<MissionData> CustomMissions;

    /// The fields in save order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("CurrentDay", self.CurrentDay);
        visit("CurrentDayNameIndex", self.CurrentDayNameIndex);
        visit("MaxDayIndex", self.MaxDayIndex);
        visit("Level", self.Level);
        visit("Coins", self.Coins);
        visit("CurrentEnergy", self.CurrentEnergy);
        visit("CurrentStamina", self.CurrentStamina);
        visit("PlayerStats", self.PlayerStats);
        visit("UnlockedNPCList", self.UnlockedNPCList);
        visit("LastLoadedMap", self.LastLoadedMap);
        visit("LastPlayerLocationX", self.LastPlayerLocationX);
        visit("LastPlayerLocationY", self.LastPlayerLocationY);
        visit("LastPlayerLocationZ", self.LastPlayerLocationZ);
        visit("FixedMissionStatus", self.FixedMissionStatus);
        visit("CustomMissions", self.CustomMissions);
    }
};

/// The save record: what the save files hold, what is submitted to the server and what a
/// login restores. Built fresh from the model for every save.
struct ExportedGameData : BaseExportedGameData {
    /// An empty record (what a load starts from).
    ExportedGameData() = default;
    /// The record of the model's current values.
    explicit ExportedGameData(const GameData& model);

    int CoinObtained = 0;
    int IntimacyGained = 0;
    int QuestionAnswered = 0;
    int EventID = 0;
    int SessionID = 0;
    bool hasUsedFirstAss = false;
    bool hasUsedSecondAss = false;
    bool hasUsedThirdAss = false;
    std::int64_t PlayDuration = 0;
    int PlayCount = 0;
    bool hasTalkToReception = false;
    std::vector<bool> _mapNeedReset;
    std::vector<bool> _mapAlreadyReset;
    /// Always written; a record read from elsewhere may lack it.
    std::optional<PrevSessionScoreData> prevScoreData;

    /// The fields in save order (base fields first).
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        BaseExportedGameData::Fields(self, visit);
        visit("CoinObtained", self.CoinObtained);
        visit("IntimacyGained", self.IntimacyGained);
        visit("QuestionAnswered", self.QuestionAnswered);
        visit("EventID", self.EventID);
        visit("SessionID", self.SessionID);
        visit("hasUsedFirstAss", self.hasUsedFirstAss);
        visit("hasUsedSecondAss", self.hasUsedSecondAss);
        visit("hasUsedThirdAss", self.hasUsedThirdAss);
        visit("PlayDuration", self.PlayDuration);
        visit("PlayCount", self.PlayCount);
        visit("hasTalkToReception", self.hasTalkToReception);
        visit("_mapNeedReset", self._mapNeedReset);
        visit("_mapAlreadyReset", self._mapAlreadyReset);
        visit("prevScoreData", self.prevScoreData);
    }
};

}  // namespace game
