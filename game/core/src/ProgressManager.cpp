/*
 * Applies the player's progress to the shared GameData: stats, coins, energy, the change of day
 * and the known NPCs. Amounts arrive as text, are parsed as decimals and added with saturation,
 * after which the HUD is refreshed. NPC records are copied in, then found by ID through
 * NPCDictionary. Start has to run before other code can reach this object through GameManager.
 */
#include "game/core/ProgressManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/core/BaseUIManager.h"
#include "game/core/DecimalText.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// Stored records count each script's plays afresh: what the source answered correctly is not
// carried over.
std::vector<QuestionStatus> CopyPlays(const std::vector<QuestionStatus>& source) {
    std::vector<QuestionStatus> plays(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        plays[i].QuestionAppeared = source[i].QuestionAppeared;
    }
    return plays;
}

}  // namespace

void ProgressManager::Start() {
    GameManager::Instance().ProgressManager = this;
}

void ProgressManager::RefreshHud() {
    // Without a UI manager the model still changes; only the display update is skipped.
    if (BaseUIManager* hud = GameManager::Instance().UIManager.Get()) {
        hud->UpdateStatusDisplay();
    }
}

void ProgressManager::AddPoints(const std::string& key, const std::string& value) {
    int points = ParseDecimal(value);
    // Stat names are compared in upper case, so the key may come in any ASCII case, but a stat
    // whose stored name has lower-case letters is not matched.
    std::string name = ToUpperAscii(key);
    for (const auto& stat : GameData::Instance().PlayerStats) {
        if (stat->Name == name) {
            // The value does not drop below zero: 3 with -5 added becomes 0. An unknown key
            // changes no stat.
            stat->Value = std::max(0, SaturatingAdd(stat->Value, points));
            break;
        }
    }
    RefreshHud();
}

void ProgressManager::AddCoins(const std::string& value) {
    int coins = ParseDecimal(value);
    GameData& model = GameData::Instance();
    // Both totals take the same signed amount, so a negative value lowers CoinObtained as well as
    // Coins.
    model.CoinObtained = SaturatingAdd(model.CoinObtained, coins);
    model.Coins = SaturatingAdd(model.Coins, coins);
    RefreshHud();
}

// Spends minutes of energy, or gives them back when inversed. Returns false, with nothing changed
// and no HUD refresh, when energy is already used up or, for inversed, already at MaxEnergyPerDay.
bool ProgressManager::UseEnergy(const std::string& value, bool inversed) {
    int minutes = ParseDecimal(value);
    GameData& model = GameData::Instance();
    if (inversed) {
        if (model.CurrentEnergy >= MaxEnergyPerDay) {
            return false;
        }
        model.CurrentEnergy = SaturatingAdd(model.CurrentEnergy, minutes);
    } else {
        if (model.CurrentEnergy <= 0) {
            return false;
        }
        model.CurrentEnergy = SaturatingAdd(model.CurrentEnergy, -minutes);
    }
    RefreshHud();
    return true;
}

void ProgressManager::ResetEnergy() {
    GameData& model = GameData::Instance();
    model.CurrentEnergy = 0;
    model.CurrentStamina = 100;
    model.CurrentDay += 1;
    model.CurrentDayNameIndex = model.CurrentDay % 7;
    if (model.CurrentDayNameIndex == model.MaximumDayNameCount) {
        model.CurrentDayNameIndex = 0;
    }
    // Saved before the map change, so the new day is kept even if LoadHomeMap finds no home map
    // and returns early. When the change goes through, ChangeSceneRoutine saves again.
    model.SaveToDevice(true);
    GameManager::Instance().LoadHomeMap();
    RefreshHud();
}

void ProgressManager::RegisterNPC(const NPCData& data) {
    if (data.ID.empty()) {
        engine::Log::Info("Unable to register NPC: " + data.ID + " | " + data.Name +
                          " | NPC does not have ID.");
        return;
    }
    GameData& model = GameData::Instance();
    // A known ID becomes an update, so UnlockedNPCList gets no second entry for it. UpdateNPC
    // hands unknown IDs back here in the same way; both look in NPCDictionary, so the calls do not
    // bounce between them.
    if (model.NPCDictionary.count(data.ID) != 0) {
        UpdateNPC(data);
        return;
    }
    engine::Log::Info("Registering NPC: " + data.ID + " | " + data.Name);
    // The model gets its own record, independent of the caller's. Fields not copied below keep
    // their defaults.
    auto copy = std::make_shared<NPCData>();
    copy->ID = data.ID;
    copy->Name = data.Name;
    copy->Description = data.Description;
    copy->ImageName = data.ImageName;
    copy->Intimacy = data.Intimacy;
    copy->IntimacyGain = data.IntimacyGain;
    copy->StoryStatus = data.StoryStatus;
    copy->ScenarioName = data.ScenarioName;
    copy->TemplateID = data.TemplateID;
    copy->EnergyUsage = data.EnergyUsage;
    copy->interactionTimes = data.interactionTimes;
    copy->HasBeenAskedForToday = data.HasBeenAskedForToday;
    copy->scenarioRecord = CopyPlays(data.scenarioRecord);
    // The list and the dictionary share one object, so a change made through either is seen in
    // both.
    model.UnlockedNPCList.push_back(copy);
    model.NPCDictionary.emplace(copy->ID, copy);
}

void ProgressManager::UpdateNPC(const NPCData& data) {
    if (data.ID.empty()) {
        engine::Log::Info("Unable to update NPC: " + data.ID + " | " + data.Name +
                          " | NPC does not have ID.");
        return;
    }
    engine::Log::Info("Updating NPC: " + data.ID + " | " + data.Name);
    GameData& model = GameData::Instance();
    auto it = model.NPCDictionary.find(data.ID);
    if (it == model.NPCDictionary.end()) {
        RegisterNPC(data);
        return;
    }
    // Only the changing state is overwritten; Name, Description, ImageName and IntimacyGain stay
    // as registered.
    NPCData& stored = *it->second;
    stored.Intimacy = data.Intimacy;
    stored.StoryStatus = data.StoryStatus;
    stored.TemplateID = data.TemplateID;
    stored.ScenarioName = data.ScenarioName;
    stored.EnergyUsage = data.EnergyUsage;
    stored.interactionTimes = data.interactionTimes;
    stored.HasBeenAskedForToday = data.HasBeenAskedForToday;
    stored.scenarioRecord = CopyPlays(data.scenarioRecord);
}

// Returns the model's own record rather than a copy, so changes made by the caller reach the game
// data. An empty or unknown ID gives null, which callers must check.
std::shared_ptr<NPCData> ProgressManager::GetNPCData(const std::string& id) {
    if (id.empty()) {
        engine::Log::Info("Unable to get NPC with id: " + id + " NPC does not have ID.");
        return nullptr;
    }
    const auto& index = GameData::Instance().NPCDictionary;
    auto it = index.find(id);
    if (it == index.end()) {
        engine::Log::Info("NPC Data with id " + id + "not found.");
        return nullptr;
    }
    return it->second;
}

// Stores only a marker, as the text "true" rather than a boolean; no dialogue content is written
// here.
void ProgressManager::SaveDialogueProgress() {
    engine::Prefs::SetString("DialogueSaveEnabled", "true");
    engine::Prefs::Save();
}

}  // namespace game
