// The keeper of a map's named characters: progress, daily and session resets, the
// receptionist gate and the end of an assessment session.
#include "game/world/InteractableNPCModule.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/hud/UIManager.h"
#include "game/hud/ZelUIManager.h"
#include "game/server/ZELServerManager.h"
#include "game/ui/UIPopup.h"
#include "game/world/CameraRig.h"
#include "game/world/NPC.h"

namespace game {

namespace {

/// Seconds the characters stay locked after the map loads before the gate opens.
constexpr float kGateSeconds = 1.8f;

// Keeps a map's named characters in step with the saved game. Start applies pending resets, loads
// saved records, handles a change of day, submits a finished session's score and locks the
// characters until the player has talked to the receptionist. A submitted score leads through
// ResetSession to a zero score for the next session, and only when the server accepts that are the
// characters made available again. Progress lives in the shared GameData, and server answers
// arrive later, so callbacks check that this module still exists.
UIManager* Hud() {
    return dynamic_cast<UIManager*>(GameManager::Instance().UIManager.Get());
}

// Hands the character's current data to the progress keeper, so callers change the data first;
// without a keeper nothing is stored.
void StoreRecord(const NPC& npc) {
    if (ProgressManager* progress = GameManager::Instance().ProgressManager.Get()) {
        progress->UpdateNPC(*npc.Data);
    }
}

void SetPanning(bool allowed) {
    if (CameraRig* rig = CameraRig::Instance()) {
        rig->AllowPanning = allowed;
    }
}

std::string Text(const std::optional<std::string>& text) {
    return text.value_or("");
}

}  // namespace

void InteractableNPCModule::Describe(engine::FieldList<InteractableNPCModule>& fields) {
    fields.Add("MapCode", &InteractableNPCModule::MapCode);
    fields.Add("InteractableNpcs", &InteractableNPCModule::InteractableNpcs);
    fields.Add("NumOfInteractableNpcPerDay", &InteractableNPCModule::NumOfInteractableNpcPerDay);
}

// The order matters: saved records are loaded before the day change clears HasBeenAskedForToday,
// so the clearing acts on the loaded data.
void InteractableNPCModule::Start() {
    GameData& model = GameData::Instance();
    // An older or edited save may hold fewer flags than there are maps: a missing flag reads
    // as "needs reset" (and not yet reset), never as an index past the list.
    constexpr std::size_t kMaps = 2;
    if (model.MapNeedsReset.size() < kMaps) {
        // Only the added entries take the value: a saved list of {false} becomes {false, true}.
        model.MapNeedsReset.resize(kMaps, true);
    }
    if (model.MapAlreadyReset.size() < kMaps) {
        model.MapAlreadyReset.resize(kMaps, false);
    }
    const auto code = static_cast<std::size_t>(MapCode);
    if (MapCode >= 0 && code < kMaps && model.MapNeedsReset[code] && !model.MapAlreadyReset[code]) {
        ResetNPCAvailability();
    }
    LoadInteractableNpcDatas();
    // Every code but 1 binds to the office flag here; the check on the next line keeps maps other
    // than 0 and 1 from clearing it.
    bool& dayChanged = MapCode == 1 ? model.hasChangeDayDock : model.hasChangeDayOffice;
    if ((MapCode == 0 || MapCode == 1) && dayChanged) {
        for (const engine::Ref<NPC>& npc : InteractableNpcs) {
            if (npc) {
                npc->Data->HasBeenAskedForToday = false;
                StoreRecord(*npc);
            }
        }
        dayChanged = false;
    }
    // A session counts as finished at 100 answers, and this is tested as the map loads.
    if (model.AnsweredQuestion >= 100) {
        ResubmitScore();
    }
    if (UIManager* hud = Hud(); hud && hud->SpecialUIManager) {
        StartRoutine(WaitPlayerToAccessReceptionist());
    }
}

engine::Routine InteractableNPCModule::WaitPlayerToAccessReceptionist() {
    for (const engine::Ref<NPC>& npc : InteractableNpcs) {
        if (npc) {
            npc->DisableInteraction();
        }
    }
    SetPanning(false);
    co_await engine::WaitSeconds{kGateSeconds};
    // The HUD is looked up again after each wait, since it may have gone in the meantime.
    if (UIManager* hud = Hud(); hud && hud->SpecialUIManager) {
        hud->SpecialUIManager->SetInstructionPanel(true);
    }
    // A player who has already talked to the receptionist meets this condition straight away.
    co_await engine::WaitUntil([] { return GameData::Instance().hasTalkToReceptionist; });
    if (UIManager* hud = Hud(); hud && hud->SpecialUIManager) {
        hud->SpecialUIManager->SetInstructionPanel(false);
    }
    SetPanning(true);
    CheckNpcQuestionAvailability();
}

void InteractableNPCModule::CheckNpcQuestionAvailability() {
    for (const engine::Ref<NPC>& npc : InteractableNpcs) {
        if (npc) {
            npc->CheckQuestionAvailability();
        }
    }
}

// Enables each character without looking at HasBeenAskedForToday.
void InteractableNPCModule::CheckNpcAskedQuestionForToday() {
    for (const engine::Ref<NPC>& npc : InteractableNpcs) {
        if (npc) {
            npc->EnableInteraction();
        }
    }
}

void InteractableNPCModule::LoadInteractableNpcDatas() {
    for (const std::shared_ptr<NPCData>& saved : GameData::Instance().UnlockedNPCList) {
        if (!saved) {
            continue;
        }
        for (const engine::Ref<NPC>& npc : InteractableNpcs) {
            // Records of characters that are not on this map match nothing and are skipped. The
            // first match ends the search, so IDs must be unique within the list.
            if (npc && npc->Data->ID == saved->ID) {
                npc->LoadNpcData(*saved);
                break;
            }
        }
    }
}

// Leaves about NumOfInteractableNpcPerDay characters open by locking the rest at random: with 10
// characters and 4 per day, 6 are locked.
void InteractableNPCModule::DisableRandomNPCInteraction() {
    const int n = static_cast<int>(InteractableNpcs.size());
    const int k = NumOfInteractableNpcPerDay;
    if (n - k < 0) {
        engine::Log::Warning(
            "WARNING, Disabled npc requested is less than total interactable npc on current map");
        return;
    }
    if (k == n) {
        return;
    }
    int disabled = 0;
    auto anyInteractable = [this] {
        return std::any_of(
            InteractableNpcs.begin(), InteractableNpcs.end(),
            [](const engine::Ref<NPC>& npc) { return npc && npc->IsInteractable(); });
    };
    // The second condition ends the loop when too few can be locked: if 6 are wanted and only 3
    // are interactable, it stops after 3. Draws that hit an empty or locked entry are not counted.
    while (disabled < n - k && anyInteractable()) {
        const engine::Ref<NPC>& picked =
            InteractableNpcs[static_cast<std::size_t>(engine::Random::Range(0, n))];
        if (picked && picked->IsInteractable()) {
            picked->DisableInteraction();
            ++disabled;
        }
    }
}

// Runs from Start for a pending reset and again once the server has accepted the zero score.
void InteractableNPCModule::ResetNPCAvailability() {
    GameData& model = GameData::Instance();
    if (MapCode >= 0 && static_cast<std::size_t>(MapCode) < model.MapAlreadyReset.size()) {
        model.MapAlreadyReset[static_cast<std::size_t>(MapCode)] = true;
    }
    for (const engine::Ref<NPC>& npc : InteractableNpcs) {
        if (npc) {
            npc->Data->HasBeenAskedForToday = false;
            npc->ResetScenarioRecord();
            StoreRecord(*npc);
        }
    }
}

void InteractableNPCModule::ResubmitScore() {
    ZELServerManager* server = ZELServerManager::Instance();
    if (!server) {
        engine::Log::Warning("[Interactable NPC] No server connection to submit the score to.");
        return;
    }
    GameData& model = GameData::Instance();
    // A missing stat counts as 0, so a save with three stats sends 0 for the last two.
    auto score = [&model](std::size_t i) {
        return i < model.PlayerStats.size() && model.PlayerStats[i] ? model.PlayerStats[i]->Value
                                                                    : 0;
    };
    engine::Ref<InteractableNPCModule> self(this);
    server->ServerManager().SubmitScore(
        model.PlayerId, model.EventId, model.SessionId, score(0), score(1), score(2), score(3),
        score(4), engine::Device::UniqueIdentifier(),
        [self](const protocol::ScoreResponse& answer) {
            if (!self) {
                return;
            }
            // On an error nothing is reset: the answer count stays, so the score can be sent
            // again.
            if (answer.Error) {
                self->ShowSubmitError(Text(answer.Error->Id), Text(answer.Error->Code), false);
                return;
            }
            GameData& data = GameData::Instance();
            // Saved while the stats and session number still belong to the finished session;
            // ResetSession changes both below.
            data.SaveToDevice(true);
            if (ZELServerManager* sessions = ZELServerManager::Instance()) {
                sessions->SubmitPlaySession();
            }
            data.MapNeedsReset.assign(std::max<std::size_t>(2, data.MapNeedsReset.size()), true);
            self->ResetSession();
        });
}

void InteractableNPCModule::ResetSession() {
    GameData& model = GameData::Instance();
    model.AnsweredQuestion = 0;
    // Raised before the zero score is sent, so that score goes under the new number: after session
    // 7 the zeros belong to 8.
    model.SessionId += 1;
    InitPlayerScoreForNextSession();
}

void InteractableNPCModule::InitPlayerScoreForNextSession() {
    GameData& model = GameData::Instance();
    PrevSessionScoreData& prev = model.prevScore;
    // The order follows the PlayerStats index, from 0 for K to 4 for R.
    int* slots[] = {&prev.K, &prev.L, &prev.M, &prev.P, &prev.R};
    for (std::size_t i = 0; i < 5; ++i) {
        const bool present = i < model.PlayerStats.size() && model.PlayerStats[i];
        *slots[i] = present ? model.PlayerStats[i]->Value : 0;
        if (present) {
            model.PlayerStats[i]->Value = 0;
        }
    }
    // Comes after the stats are zeroed, so the display shows the new session's values.
    if (UIManager* hud = Hud()) {
        hud->UpdateStatusDisplay();
    }
    SubmitZeroScore();
}

void InteractableNPCModule::SubmitZeroScore() {
    ZELServerManager* server = ZELServerManager::Instance();
    if (!server) {
        engine::Log::Warning("[Interactable NPC] No server connection to submit the score to.");
        return;
    }
    GameData& model = GameData::Instance();
    engine::Ref<InteractableNPCModule> self(this);
    server->ServerManager().SubmitScore(
        model.PlayerId, model.EventId, model.SessionId, 0, 0, 0, 0, 0,
        engine::Device::UniqueIdentifier(), [self](const protocol::ScoreResponse& answer) {
            if (!self) {
                return;
            }
            if (answer.Error) {
                self->ShowSubmitError(Text(answer.Error->Id), Text(answer.Error->Code), true);
                return;
            }
            // Waits for the server's acceptance; after an error the characters keep their records
            // until a retry succeeds.
            self->ResetNPCAvailability();
        });
}

void InteractableNPCModule::ShowSubmitError(const std::string& id, const std::string& code,
                                            bool zeroScore) {
    UIManager* hud = Hud();
    if (!hud || !hud->UIPopup) {
        return;
    }
    engine::Ref<InteractableNPCModule> self(this);
    hud->UIPopup->Show("Error submiting score \n Code: " + id + " (" + code +
                           "). Try checking your internet connection.",
                       [self, zeroScore] {
                           if (!self) {
                               return;
                           }
                           // After a failed zero score only the zeros are sent again. Going back
                           // to ResubmitScore would end the new session as well and raise the
                           // session number a second time.
                           if (zeroScore) {
                               self->SubmitZeroScore();
                           } else {
                               self->ResubmitScore();
                           }
                       });
}

}  // namespace game
