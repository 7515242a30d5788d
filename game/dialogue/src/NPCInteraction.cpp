// A character's conversation, from the tap to the day's end.
#include "game/dialogue/NPCInteraction.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/AssetManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/hud/UIManager.h"
#include "game/hud/ZelUIManager.h"
#include "game/minigames/MinigameManager.h"
#include "game/ui/UIPopup.h"
#include "game/world/NPC.h"
#include "game/world/NPCPerception.h"

namespace game {

namespace {

// Null when there is no UI manager or it is of another type, so callers have to check the result.
UIManager* Hud() {
    return dynamic_cast<UIManager*>(GameManager::Instance().UIManager.Get());
}

/// The day report, or the next day at once when the HUD has none.
void EndTheDay(UIManager* hud) {
    // When the report opens, the energy is left as it is; it is reset here only if no report could
    // be shown.
    if (hud && hud->OpenDayReport()) {
        return;
    }
    if (ProgressManager* progress = GameManager::Instance().ProgressManager.Get()) {
        progress->ResetEnergy();
    }
}

}  // namespace

// Looks at the first letter alone, in either case: a logo name starting with "L" or "l" gives 1.
// An empty name becomes the null character and falls to 4 with all other letters.
int CategoryOfLogo(const std::string& logoName) {
    switch (logoName.empty() ? '\0' : logoName[0]) {
        case 'K':
        case 'k':
            return 0;
        case 'L':
        case 'l':
            return 1;
        case 'M':
        case 'm':
            return 2;
        case 'P':
        case 'p':
            return 3;
        default:
            return 4;
    }
}

// Gives the character one blank entry per script, replacing what the record held. Entry i belongs
// to script i throughout, so the two lists must keep the same order.
void NPCInteraction::Awake() {
    if (NpcComponent) {
        NpcComponent->Data->scenarioRecord.assign(scriptScenarioNames.size(), QuestionStatus{});
    }
}

// Without its character or its perception the component disables itself, and OnPointerUp then
// ignores taps.
void NPCInteraction::Start() {
    if (!NpcComponent || !npcPerception) {
        SetEnabled(false);
    }
}

bool NPCInteraction::PlayerNearby() const {
    return npcPerception && npcPerception->isPlayerNearby;
}

// Taps that land on UI are dropped first, so pressing a window does not also address the character
// behind it. A receptionist toggles the vision and mission window instead of talking; that branch
// checks the distance itself, as ProcessInteraction does for the others.
void NPCInteraction::OnPointerUp(engine::ui::PointerEventData& data) {
    if (!IsActiveAndEnabled() || PointerOverUi(data.pointerId) || !NpcComponent) {
        return;
    }
    if (!NpcComponent->IsReceptionist) {
        ProcessInteraction();
        return;
    }
    if (!PlayerNearby()) {
        return;
    }
    GameData::Instance().hasTalkToReceptionist = true;
    if (UIManager* hud = Hud(); hud && hud->SpecialUIManager) {
        hud->SpecialUIManager->ToggleVisionMissionWindow();
    }
}

// Only opens a confirmation window. Minutes are spent later, in StartConversation or
// StartMinigame, so a player who declines loses none.
void NPCInteraction::ProcessInteraction() {
    if (LockFunction || !NpcComponent || !PlayerNearby()) {
        return;
    }
    // Lets three types through, which means the default case of the switch below handles OTHER
    // alone.
    if (CharacterType != NPCType::GENERIC && CharacterType != NPCType::MINIGAME &&
        CharacterType != NPCType::OTHER) {
        return;
    }
    UIManager* hud = Hud();
    if (!hud) {
        engine::Log::Error("[NPC Interaction] Unable to find UI Manager.");
        return;
    }
    const NPCData& data = *NpcComponent->Data;
    // The window's callbacks may run after this character is gone, so they hold this reference and
    // test it before use.
    engine::Ref<NPCInteraction> self(this);
    switch (CharacterType) {
        case NPCType::GENERIC: {
            GameManager& manager = GameManager::Instance();
            if (game::DialogueManager* dialogue = manager.DialogueManager.Get()) {
                // The dialogue works on the character's own record, so intimacy gained from tags
                // lands there. The header is filled before the player confirms.
                dialogue->TargetNPCData = NpcComponent->Data;
                const std::string logo = NpcComponent->NpcLogo ? NpcComponent->NpcLogo->name : "";
                // Used as an index into the player's stats; a list too short for it, or an empty
                // entry, leaves the label blank.
                const auto category = static_cast<std::size_t>(CategoryOfLogo(logo));
                const auto& stats = GameData::Instance().PlayerStats;
                dialogue->SetIconDialog(NpcComponent->NpcLogo,
                                        category < stats.size() && stats[category]
                                            ? stats[category]->DisplayName
                                            : std::string());
                dialogue->UpdateCoinDialogDisplay();
            }
            hud->ShowConfirmInteraction(
                data.ImageName, data.Name, "Mulai interaksi?",
                [self] {
                    if (self) {
                        self->StartConversation();
                    }
                },
                nullptr);
            return;
        }
        case NPCType::MINIGAME:
            hud->ShowConfirmInteraction(
                data.ImageName, data.Name, data.Description,
                [self] {
                    if (self) {
                        self->StartMinigame();
                    }
                },
                nullptr);
            return;
        default:
            hud->ShowConfirmInteraction(
                data.ImageName, data.Name, data.Description,
                [self] {
                    if (self && self->CustomAction) {
                        self->CustomAction();
                    }
                },
                nullptr);
            return;
    }
}

// Both callers have already checked the progress manager and NpcComponent, which are used here
// unchecked. A false result means the day has been ended, so the caller must stop.
bool NPCInteraction::SpendMinutes() {
    ProgressManager* progress = GameManager::Instance().ProgressManager.Get();
    if (progress->UseEnergy(NpcComponent->Data->EnergyUsage, true)) {
        return true;
    }
    engine::Log::Info("[NPC Interaction] Not enough time. Replenishing.");
    EndTheDay(Hud());
    return false;
}

// The order matters: a script must be available before minutes are spent, and the minutes must be
// spent before intimacy is gained or a script is marked as played.
void NPCInteraction::StartConversation() {
    GameManager& manager = GameManager::Instance();
    game::DialogueManager* dialogue = manager.DialogueManager.Get();
    if (!manager.ProgressManager || !dialogue || !NpcComponent) {
        return;
    }
    // Every script played: nothing to start and no minutes to spend (the character stops
    // offering a conversation after its last one, so only a stale window gets here).
    if (ChooseUnplayedScript() < 0) {
        return;
    }
    if (!SpendMinutes()) {
        return;
    }
    NpcComponent->Data->AddIntimacy();
    engine::Ref<NPCInteraction> self(this);
    // Set before the chapter starts so that its end is reported here. OnDialogueCompleted clears
    // it again, which keeps a chapter started elsewhere from counting as this character's
    // conversation.
    dialogue->OnDialogueCompleted = [self] {
        if (self) {
            self->OnDialogueCompleted();
        }
    };
    // A fresh draw: the earlier call only tested that a script was left, and this one may pick
    // another.
    const int chosen = ChooseUnplayedScript();
    // Counted at the start, so a conversation that is broken off does not come up again.
    ++NpcComponent->Data->scenarioRecord[static_cast<std::size_t>(chosen)].QuestionAppeared;
    dialogue->StartChapter(scriptScenarioNames[static_cast<std::size_t>(chosen)]);
}

// Draws among the unplayed scripts only, or returns -1. With counts 1, 0, 0 the list holds 1 and
// 2, and the random number is a position in that list, not a script number.
int NPCInteraction::ChooseUnplayedScript() {
    std::vector<QuestionStatus>& record = NpcComponent->Data->scenarioRecord;
    // A saved record from before the cast changed may be shorter than the script list: the
    // missing entries are scripts not yet played.
    if (record.size() < scriptScenarioNames.size()) {
        record.resize(scriptScenarioNames.size());
    }
    std::vector<int> unplayed;
    for (std::size_t i = 0; i < scriptScenarioNames.size(); ++i) {
        if (record[i].QuestionAppeared == 0) {
            unplayed.push_back(static_cast<int>(i));
        }
    }
    if (unplayed.empty()) {
        return -1;
    }
    return unplayed[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(unplayed.size())))];
}

void NPCInteraction::StartMinigame() {
    if (MinigameID.empty() || !NpcComponent || !GameManager::Instance().ProgressManager) {
        return;
    }
    game::MinigameManager* minigames = GameManager::Instance().MinigameManager.Get();
    if (!minigames) {
        // Without the minigames the player hears so and keeps the minutes.
        engine::Log::Warning("[NPC Interaction] Minigame " + MinigameID + " is not ready yet.");
        if (UIManager* hud = Hud(); hud && hud->UIPopup) {
            hud->UIPopup->Show("Permainan ini belum siap. Coba lagi nanti, ya.", nullptr);
        }
        return;
    }
    // Loaded only once the minutes are paid; a refusal has already ended the day.
    if (SpendMinutes()) {
        minigames->LoadMinigame(MinigameID);
    }
}

// Updates the record and the counters first, then passes the record on and saves, so the save
// includes this conversation. Ending the day comes last.
void NPCInteraction::OnDialogueCompleted() {
    GameManager& manager = GameManager::Instance();
    if (manager.DialogueManager) {
        manager.DialogueManager->OnDialogueCompleted = nullptr;
    }
    if (!NpcComponent) {
        return;
    }
    NPCData& data = *NpcComponent->Data;
    ++data.interactionTimes;
    data.HasBeenAskedForToday = true;
    GameData& model = GameData::Instance();
    ++model.AnsweredQuestion;
    NpcComponent->CheckQuestionAvailability();
    if (manager.ProgressManager) {
        manager.ProgressManager->UpdateNPC(data);
    }
    engine::Log::Warning("save npc data.");
    model.SaveToDevice(true);
    engine::Log::Info("CUR ANSWRED QUESTION = " + std::to_string(model.AnsweredQuestion));
    // CurrentEnergy counts minutes used, so the day is over when it reaches this limit, 480 if
    // there is no progress manager. Enough finished conversations end it as well, whatever the
    // minutes.
    const int dayMinutes = manager.ProgressManager ? manager.ProgressManager->MaxEnergyPerDay : 480;
    UIManager* hud = Hud();
    if ((model.CurrentEnergy >= dayMinutes || model.AnsweredQuestion >= kConversationsPerSession) &&
        hud) {
        EndTheDay(hud);
    }
}

}  // namespace game
