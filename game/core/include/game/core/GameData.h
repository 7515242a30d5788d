#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/MissionData.h"
#include "game/core/NPCData.h"
#include "game/core/Stats.h"

namespace game {

/// The save model's identity, clock, scores and records, and its save operations.
class BaseGameData : public engine::Component {
public:
    /// A moment, or none when unset.
    using DateTime = std::optional<std::chrono::system_clock::time_point>;

    /// The stored account was authenticated at start.
    bool IsLoggedIn = false;
    /// Login user name.
    std::string Username;
    /// Employee number: the key of every server call.
    std::string PlayerId;
    std::string PlayerName;
    /// "male" or "female"; compared without regard to case.
    std::string Gender;
    std::string BranchId;
    /// Day of the run, from 1 (0 until the first frame).
    int CurrentDay = 0;
    int CurrentDayNameIndex = 0;
    /// Number of working-day names; saved as MaxDayIndex.
    int MaximumDayNameCount = 5;
    /// Minutes of the working day used, counted from 08:00.
    int CurrentEnergy = 0;
    int CurrentStamina = 0;
    int Level = 0;
    int Coins = 0;
    /// The five value categories, category k at index k.
    std::vector<std::shared_ptr<CustomStatsWithValue>> PlayerStats;
    /// PlayerStats by Name; valid after RefreshDictionaries. Not saved.
    std::map<std::string, std::shared_ptr<CustomStatsWithValue>> PlayerStatsDictionary;
    /// Records of the named characters met.
    std::vector<std::shared_ptr<NPCData>> UnlockedNPCList;
    /// UnlockedNPCList by ID; valid after RefreshDictionaries. Not saved.
    std::map<std::string, std::shared_ptr<NPCData>> NPCDictionary;
    DateTime StartPlayTime;
    DateTime LatestPlayTime;
    bool UseDayLimit = false;
    int MaximumDayLimit = 0;
    /// Seconds played.
    std::int64_t PlayDuration = 0;
    /// Game starts.
    int PlayCount = 0;
    bool EnableNewGamePlus = false;
    int ClearCount = 0;
    /// Scene name of the map the player is on.
    std::string LastLoadedMap;
    /// Display name of that map.
    std::string LastLoadedMapName;
    engine::Vec3 LastPlayerLocation;
    bool UsingSavedData = false;
    bool statsDictionaryReady = false;
    bool IsAtHome = true;
    /// The play-time counter counts only while this is set.
    bool StartTimeRecord = false;
    std::vector<MissionData> FixedMissionList;
    std::optional<MissionData> CurrentWeeklyMission;

    /// Writes the JSON save file; true.
    virtual bool SaveToDevice() = 0;
    /// Submits the save to the server and writes the binary save file; the argument is not
    /// looked at. True when the file was written.
    virtual bool SaveToDevice(bool useDat) = 0;
    /// Submits the save record's JSON text to the server (skipped without a server).
    virtual void SaveToServer() = 0;
    /// Restores from the JSON save file. True when it is missing, empty or restored; false
    /// when it cannot be read (nothing changes and the file is set aside).
    virtual bool LoadFromDevice() = 0;
    /// Restores from the binary save file. True when it was restored; false when it is
    /// missing or cannot be read (nothing changes; an unreadable file is set aside).
    virtual bool LoadFromDevice(bool useDat) = 0;
    /// Placeholder; 9999.
    virtual int LoadFromServer() = 0;
    /// Replaces the model with a fresh one and deletes the binary save file; true when the
    /// file existed.
    virtual bool DeleteSaveData() = 0;
    /// Deletes the account file; true when it existed.
    bool DeleteAccountData();

    /// Forgets both indexes (the lists are kept).
    void Initialize();
    /// Fills empty categories from the preset, then rebuilds the indexes.
    void CheckStatsPreset(const StatsData* statsPreset);
    /// Rebuilds both indexes; the first entry of a name (or ID) wins.
    void RefreshDictionaries();
    /// True for an empty gender and for "male" or "m" in any letter case.
    bool IsPlayerMale() const;
    /// Whether a record with exactly this ID has been met.
    bool CheckNPCUnlocked(const std::string& npcId) const;
};

/// The one process-wide save model: everything a player's progress consists of. It lives on
/// its own object, survives scene loads and is reached through Instance().
class GameData : public BaseGameData {
public:
    /// Coins gained since the last day report.
    int CoinObtained = 0;
    /// Intimacy gained since the last day report.
    int IntimacyObtained = 0;
    /// Conversations completed in this session; 100 ends it.
    int AnsweredQuestion = 0;
    bool hasChangeDay = false;
    bool hasChangeDayOffice = false;
    bool hasChangeDayDock = false;
    bool hasUsedFirstAssist = false;
    bool hasUsedSecondAssist = false;
    bool hasUsedThirdAssist = false;
    bool hasTalkToReceptionist = false;
    /// Assessment event id from the login.
    int EventId = 0;
    /// Assessment session: 1, then 2 (0 until the first frame).
    int SessionId = 0;
    /// Category scores at the end of the previous session.
    PrevSessionScoreData prevScore;
    /// Per map code (0 office, 1 docks): its characters must be made available again;
    /// [false, false] from creation.
    std::vector<bool> MapNeedsReset;
    /// Per map code: that reset has been done; [false, false] from creation.
    std::vector<bool> MapAlreadyReset;

    /// The registered model; creates one (object "GameData") when there is none.
    static GameData& Instance();

    bool SaveToDevice() override;
    bool SaveToDevice(bool useDat) override;
    void SaveToServer() override;
    bool LoadFromDevice() override;
    bool LoadFromDevice(bool useDat) override;
    int LoadFromServer() override;
    bool DeleteSaveData() override;

    /// The save record as JSON text (and logged).
    std::string GetJsonSaveData();
    /// Restores from JSON text from the server; false for empty or unreadable text (nothing
    /// changes then).
    bool LoadFromJSON(const std::string& json);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnSubmitSaveFailed();
};

}  // namespace game
