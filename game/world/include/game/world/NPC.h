#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/core/NPCData.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class BaseNPCInteraction;
class NPCBehaviours;
class NPCPerception;
class StaticNPCBehaviour;

/// The designer values of a placed character's record, as a map scene writes them; the
/// character copies them into its record when it is created.
struct NPCRecordDesign {
    std::string ID;
    std::string Name;
    std::string Gender;
    std::string Description;
    std::string ImageName;
    /// Minutes, as decimal text.
    std::string EnergyUsage;
    int IntimacyGain = 0;

    static void Describe(engine::FieldList<NPCRecordDesign>& fields);
};

/// A character on a map: ties its record, movement, perception and interaction together.
/// Named characters are placed with the map and share their record with the save model once
/// bound; passers-by are made by the spawner and live only with the map.
class NPC : public engine::Component {
public:
    /// The record; for a bound named character, the very record the save model holds.
    std::shared_ptr<NPCData> Data = std::make_shared<NPCData>();
    engine::Ref<NPCBehaviours> Behavior;
    engine::Ref<NPCPerception> Perception;
    engine::Ref<BaseNPCInteraction> Interaction;
    /// The character never offers interaction.
    bool ignorePlayer = false;
    /// The character offers interaction now; never true while ignorePlayer is.
    bool isInteractable = true;
    /// Designer flag; nothing reads it.
    bool UseConversationSet = false;
    /// The map's receptionist: a tap opens the vision and mission window.
    bool IsReceptionist = false;
    /// Its name's first letter picks the value category of the character's conversations.
    engine::ui::SpritePtr NpcLogo;
    /// Made by the passer-by spawner.
    bool isSpawnedNpc = false;

    /// Marks a passer-by: name and description from `NpcContent` (two entries), its template
    /// (pool bucket), walking speed and whether it ignores the player.
    void Initialize(const std::vector<std::string>& NpcContent, int TemplateId, float MovementSpeed,
                    bool IgnorePlyr);
    void SetIgnorePlayer(bool value);
    void SetIsInteractable(bool value);
    bool IsInteractable() const { return isInteractable; }
    /// Shows the indicator and offers interaction.
    void EnableInteraction();
    /// Forgets the player nearby, hides the indicator and stops offering interaction.
    void DisableInteraction();
    /// The character's extra standing animation, or nullptr.
    StaticNPCBehaviour* GetStaticBehaviour() const;
    /// Sets every script record back to unplayed.
    void ResetScenarioRecord();
    /// Offers interaction while a script is unplayed and stops once all have been played; an
    /// empty record changes nothing.
    void CheckQuestionAvailability();
    /// Offers interaction.
    void CheckQuestionAskedForToday();
    /// Copies saved progress into the record (scripts played, not how they went); refused,
    /// with a log line, for a character without ID.
    void LoadNpcData(const NPCData& loaded);

    static void Describe(engine::FieldList<NPC>& fields);

protected:
    void Awake() override;
    void Start() override;

private:
    NPCRecordDesign design_;
};

/// Binds a named character to its saved record once the character has an ID: the character
/// then changes the save model's record directly.
class NPCDataLoader : public engine::Component {
protected:
    void Start() override;

private:
    engine::Routine Initialize();
    engine::Ref<NPC> npc_;
};

/// Availability by schedule; the game keeps every character available.
class NPCScheduler : public engine::Component {
public:
    engine::Ref<NPC> _npcComponent;
    /// Takes the character out of the map.
    void HandleNPCAvailability();
    bool NPCAvailable() const { return false; }

    static void Describe(engine::FieldList<NPCScheduler>& fields);
};

}  // namespace game
