#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/core/NPCData.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// The one place through which scores, coins, minutes and character records of the save
/// model change. Lives in the main scene and registers with the game manager.
class ProgressManager : public engine::Component {
public:
    /// Designer field: MaxEnergyPerDay.
    static void Describe(engine::FieldList<ProgressManager>& fields);

    /// Minutes in a working day (from 08:00).
    int MaxEnergyPerDay = 480;

    /// Adds the points `value` (decimal text; otherwise 0) to the category named `key` in
    /// upper case; a score never goes below 0.
    void AddPoints(const std::string& key, const std::string& value);
    /// Adds `value` (decimal text) to the coins and to the day's coin gain; may go negative.
    void AddCoins(const std::string& value);
    /// Spends `value` minutes (decimal text). Refused (false, nothing spent) only when the day
    /// was already used up before; `inversed` false gives minutes back instead.
    bool UseEnergy(const std::string& value, bool inversed);
    /// Starts the next day: clock to 08:00, day + 1, save, and the player is sent home.
    void ResetEnergy();
    /// Stores a copy of the record, or updates the stored one. Records without ID are refused.
    void RegisterNPC(const NPCData& data);
    /// Copies the record's progress into the stored one, or registers it.
    void UpdateNPC(const NPCData& data);
    /// The stored record with this ID, or nullptr.
    std::shared_ptr<NPCData> GetNPCData(const std::string& id);
    /// Stores the preference "DialogueSaveEnabled" as "true".
    void SaveDialogueProgress();

protected:
    void Start() override;

private:
    void RefreshHud();
};

/// An empty component of the main scene.
class MissionManager : public engine::Component {};

}  // namespace game
