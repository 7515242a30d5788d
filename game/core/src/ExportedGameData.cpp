/*
 * Converts between the live GameData and the flat save record. The constructor copies the state
 * out, and Restore puts it back, taking more or less of it depending on the source. The day name
 * index, maximum day index, stamina, last map and player position are recorded but not restored.
 * Restore moves the lists out of the record, so the record is spent afterwards.
 */
#include "game/core/ExportedGameData.h"

#include "SaveRestore.h"
#include "game/core/GameData.h"

namespace game {

ExportedGameData::ExportedGameData(const GameData& model) {
    CurrentDay = model.CurrentDay;
    CurrentDayNameIndex = model.CurrentDayNameIndex;
    MaxDayIndex = model.MaximumDayNameCount;
    Level = model.Level;
    Coins = model.Coins;
    CurrentEnergy = model.CurrentEnergy;
    CurrentStamina = model.CurrentStamina;
    // Copies the shared pointers, not the entries, so a score changed while the record lives
    // changes in the record too.
    PlayerStats = model.PlayerStats;
    UnlockedNPCList = model.UnlockedNPCList;
    LastLoadedMap = model.LastLoadedMap;
    LastPlayerLocationX = model.LastPlayerLocation.x;
    LastPlayerLocationY = model.LastPlayerLocation.y;
    LastPlayerLocationZ = model.LastPlayerLocation.z;
    PlayDuration = model.PlayDuration;
    PlayCount = model.PlayCount;
    CoinObtained = model.CoinObtained;
    IntimacyGained = model.IntimacyObtained;
    QuestionAnswered = model.AnsweredQuestion;
    EventID = model.EventId;
    SessionID = model.SessionId;
    hasUsedFirstAss = model.hasUsedFirstAssist;
    hasUsedSecondAss = model.hasUsedSecondAssist;
    hasUsedThirdAss = model.hasUsedThirdAssist;
    _mapNeedReset = model.MapNeedsReset;
    _mapAlreadyReset = model.MapAlreadyReset;
    hasTalkToReception = model.hasTalkToReceptionist;
    prevScoreData = model.prevScore;
}

// Replaces the stats and NPC lists but not the dictionaries built from them, which point at the
// old entries until RefreshDictionaries runs.
void Restore(ExportedGameData&& record, GameData& model, SaveSource source) {
    model.CurrentDay = record.CurrentDay;
    model.Level = record.Level;
    model.Coins = record.Coins;
    model.CurrentEnergy = record.CurrentEnergy;
    model.PlayerStats = std::move(record.PlayerStats);
    model.UnlockedNPCList = std::move(record.UnlockedNPCList);
    model.PlayDuration = record.PlayDuration;
    model.PlayCount = record.PlayCount;
    model.CoinObtained = record.CoinObtained;
    model.IntimacyObtained = record.IntimacyGained;
    model.AnsweredQuestion = record.QuestionAnswered;
    // A server copy without an event keeps the one the login has just set.
    if (source != SaveSource::ServerText || record.EventID > 0) {
        // A file on the device restores even an id of 0; from server text, 0 leaves the model's id
        // alone.
        model.EventId = record.EventID;
    }
    model.SessionId = record.SessionID;
    model.MapNeedsReset = std::move(record._mapNeedReset);
    model.MapAlreadyReset = std::move(record._mapAlreadyReset);
    // For the JSON file the assist flags, the reception flag and the previous scores keep the
    // values the model already has.
    if (source == SaveSource::JsonFile) {
        return;
    }
    model.hasUsedFirstAssist = record.hasUsedFirstAss;
    model.hasUsedSecondAssist = record.hasUsedSecondAss;
    model.hasUsedThirdAssist = record.hasUsedThirdAss;
    model.hasTalkToReceptionist = record.hasTalkToReception;
    // A record without previous scores leaves those of the model in place.
    if (record.prevScoreData) {
        model.prevScore = *record.prevScoreData;
    }
}

}  // namespace game
