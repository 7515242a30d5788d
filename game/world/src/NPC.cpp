// The character component, the binding of a placed character to its saved record, and the
// scheduler stub.
#include "game/world/NPC.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameData.h"
#include "game/world/BaseNPCInteraction.h"
#include "game/world/NPCBehaviours.h"
#include "game/world/NPCHelpers.h"
#include "game/world/NPCPerception.h"

namespace game {

// Ties a character to its data record and keeps the flags that decide whether the player may
// interact with it. Awake copies the authored values into Data, Start points the linked components
// back at this NPC, and NPCDataLoader swaps Data for the saved record with the same ID. Whatever
// holds its own pointer to the earlier record does not follow that swap. The methods that change
// ignorePlayer and isInteractable keep them from both being true.
void NPCRecordDesign::Describe(engine::FieldList<NPCRecordDesign>& fields) {
    fields.Add("ID", &NPCRecordDesign::ID);
    fields.Add("Name", &NPCRecordDesign::Name);
    fields.Add("Gender", &NPCRecordDesign::Gender);
    fields.Add("Description", &NPCRecordDesign::Description);
    fields.Add("ImageName", &NPCRecordDesign::ImageName);
    fields.Add("EnergyUsage", &NPCRecordDesign::EnergyUsage);
    fields.Add("IntimacyGain", &NPCRecordDesign::IntimacyGain);
}

void NPC::Describe(engine::FieldList<NPC>& fields) {
    fields.Add("Data", &NPC::design_);
    fields.Add("Behavior", &NPC::Behavior);
    fields.Add("Perception", &NPC::Perception);
    fields.Add("Interaction", &NPC::Interaction);
    fields.Add("ignorePlayer", &NPC::ignorePlayer);
    fields.Add("isInteractable", &NPC::isInteractable);
    fields.Add("UseConversationSet", &NPC::UseConversationSet);
    fields.Add("IsReceptionist", &NPC::IsReceptionist);
    fields.Add("NpcLogo", &NPC::NpcLogo);
}

void NPC::Awake() {
    // The record object itself stays: the interaction component may already have given it
    // its script records.
    NPCData& data = *Data;
    data.ID = design_.ID;
    data.Name = design_.Name;
    data.Gender = design_.Gender;
    data.Description = design_.Description;
    data.ImageName = design_.ImageName;
    data.EnergyUsage = design_.EnergyUsage;
    data.IntimacyGain = design_.IntimacyGain;
    // Ignoring the player wins over an authored isInteractable.
    isInteractable = isInteractable && !ignorePlayer;
}

void NPC::Start() {
    if (Behavior) {
        Behavior->NpcComponent = this;
    }
    if (Perception) {
        Perception->NpcComponent = this;
    }
    if (Interaction) {
        Interaction->NpcComponent = this;
    }
}

// Has to run after Awake, which would otherwise put the authored name and description back.
// NpcContent holds the name first and the description second; a missing entry becomes an empty
// string.
void NPC::Initialize(const std::vector<std::string>& NpcContent, int TemplateId,
                     float MovementSpeed, bool IgnorePlyr) {
    isSpawnedNpc = true;
    Data->Name = NpcContent.size() > 0 ? NpcContent[0] : std::string();
    Data->Description = NpcContent.size() > 1 ? NpcContent[1] : std::string();
    Data->TemplateID = TemplateId;
    Data->MovementSpeed = MovementSpeed;
    ignorePlayer = IgnorePlyr;
    isInteractable = !IgnorePlyr;
}

// Works one way: passing false lifts the ban but does not make the character interactable again,
// which takes SetIsInteractable(true) or EnableInteraction.
void NPC::SetIgnorePlayer(bool value) {
    ignorePlayer = value;
    if (value) {
        isInteractable = false;
    }
}

void NPC::SetIsInteractable(bool value) {
    isInteractable = value && !ignorePlayer;
}

void NPC::EnableInteraction() {
    if (Behavior) {
        Behavior->SetIndicator(true);
    }
    // Clearing this as well overrides an authored ignorePlayer, where SetIsInteractable(true)
    // would leave the character closed.
    ignorePlayer = false;
    isInteractable = true;
}

void NPC::DisableInteraction() {
    if (Perception) {
        // Reset by hand, so a player who was in range at the time no longer counts as nearby.
        Perception->isPlayerNearby = false;
    }
    if (Behavior) {
        Behavior->SetIndicator(false);
    }
    ignorePlayer = true;
    isInteractable = false;
}

StaticNPCBehaviour* NPC::GetStaticBehaviour() const {
    return Owner().GetComponent<StaticNPCBehaviour>();
}

void NPC::ResetScenarioRecord() {
    for (QuestionStatus& status : Data->scenarioRecord) {
        status.reset();
    }
}

// One question that has not appeared yet is enough to open the character: counts of 1, 0, 2 enable
// it at the second entry, while 1, 1, 2 disable it. An empty record leaves the flags as they are.
void NPC::CheckQuestionAvailability() {
    if (Data->scenarioRecord.empty()) {
        return;
    }
    for (const QuestionStatus& status : Data->scenarioRecord) {
        if (status.QuestionAppeared < 1) {
            EnableInteraction();
            return;
        }
    }
    DisableInteraction();
}

void NPC::CheckQuestionAskedForToday() {
    EnableInteraction();
}

void NPC::LoadNpcData(const NPCData& loaded) {
    // The test is on this character's own ID, not the loaded one, so Awake must have filled it in
    // before.
    if (Data->ID.empty()) {
        engine::Log::Info("Unable to load NPC: " + Data->ID + " | " + Data->Name + " | " +
                          "NPC does not have ID.");
        return;
    }
    Data->Intimacy = loaded.Intimacy;
    Data->IntimacyGain = loaded.IntimacyGain;
    Data->StoryStatus = loaded.StoryStatus;
    Data->TemplateID = loaded.TemplateID;
    Data->HasBeenAskedForToday = loaded.HasBeenAskedForToday;
    // The record takes the saved length, and of each entry just QuestionAppeared is carried over;
    // the rest keeps its default state.
    std::vector<QuestionStatus> record(loaded.scenarioRecord.size());
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i].QuestionAppeared = loaded.scenarioRecord[i].QuestionAppeared;
    }
    Data->scenarioRecord = std::move(record);
}

void NPCDataLoader::Start() {
    npc_ = GetComponent<NPC>();
    if (npc_) {
        StartRoutine(Initialize());
    }
}

engine::Routine NPCDataLoader::Initialize() {
    // The wait also ends when the NPC is gone, hence the null check after it.
    co_await engine::WaitUntil([this] { return !npc_ || !npc_->Data->ID.empty(); });
    if (!npc_) {
        co_return;
    }
    const std::string id = npc_->Data->ID;
    for (const std::shared_ptr<NPCData>& saved : GameData::Instance().UnlockedNPCList) {
        if (saved && saved->ID == id) {
            // The saved object is shared, not copied, so later changes made through Data also
            // reach the entry in UnlockedNPCList. The first match wins, and without one the
            // character keeps its own record.
            npc_->Data = saved;
            co_return;
        }
    }
    engine::Log::Warning("NPC Data not found for id: " + id);
}

void NPCScheduler::HandleNPCAvailability() {
    if (_npcComponent) {
        _npcComponent->Owner().SetActive(false);
    }
}

void NPCScheduler::Describe(engine::FieldList<NPCScheduler>& fields) {
    fields.Add("_npcComponent", &NPCScheduler::_npcComponent);
}

}  // namespace game
