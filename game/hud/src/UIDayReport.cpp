// The day report: opening, the confirm's three outcomes and the next-day sequence.
#include "game/hud/UIDayReport.h"

#include "engine/ui/Button.h"
#include "game/core/DayCycle.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/hud/HudNumbers.h"
#include "game/hud/SessionExit.h"
#include "game/hud/UIManager.h"
#include "game/hud/ZELResultScreenHandler.h"
#include "game/ui/UIPopup.h"

namespace game {

namespace {
// Shows the results of the day and carries out what follows when the player confirms them. Open
// fills the result display and grows the panel; Confirm then lets DecideDayEnd choose between the
// next-day routine and a popup that leads to submitting, resetting and logging out. A close always
// ends in FinishClose, which prepares GameData's daily flags and counters for the new day.
constexpr float kAnimationSeconds = 0.1f;
constexpr float kNextDayCoverSeconds = 2;
}  // namespace

void UIDayReport::Start() {
    if (engine::ui::Button* confirm = ConfirmButton.Get()) {
        confirm->onClick.AddListener([self = engine::Ref<UIDayReport>(this)] {
            if (self) {
                self->Confirm();
            }
        });
    }
}

void UIDayReport::Open() {
    const GameData& model = GameData::Instance();
    float p[5] = {};
    // With fewer than five stats the remaining percentages stay 0, and further stats are not read.
    for (std::size_t k = 0; k < 5 && k < model.PlayerStats.size(); ++k) {
        p[k] = CategoryPercentage(static_cast<int>(k), model.PlayerStats[k]->Value);
    }
    if (auto* display = Owner().GetComponent<ZELResultScreenHandler>()) {
        display->UpdateResultScreen(model.CurrentDay, model.CoinObtained, model.IntimacyObtained,
                                    model.AnsweredQuestion, p[0], p[1], p[2], p[3], p[4]);
    }
    if (panel) {
        panel->SetActive(true);
        tween_ = engine::Tween::ScaleY(panel->GetTransform(), 1, kAnimationSeconds)
                     .SetEase(engine::Ease::OutBack);
    }
}

void UIDayReport::Confirm() {
    // The outcome is decided once and kept, so the branch and the popup message agree.
    DayEndOutcome outcome = DecideDayEnd(GameData::Instance());
    if (outcome == DayEndOutcome::NextDay) {
        StartRoutine(DelayLoadingScreen());
        return;
    }
    auto* hud = dynamic_cast<UIManager*>(GameManager::Instance().UIManager.Get());
    // The cast gives null for a missing manager as well as for one of another type, and then no
    // popup is shown.
    if (game::UIPopup* popup = hud ? hud->UIPopup.Get() : nullptr) {
        popup->Show(DayEndMessage(outcome), [self = engine::Ref<UIDayReport>(this)] {
            if (self) {
                self->SubmitDataResetAndLogout();
            }
        });
    }
}

engine::Routine UIDayReport::DelayLoadingScreen() {
    GameManager& manager = GameManager::Instance();
    manager.ToggleLoadingScreen(true, NextDayLoadingScreenIndex(GameData::Instance().CurrentDay));
    co_await engine::WaitSeconds{kNextDayCoverSeconds};
    // Closes without a tween while the cover is still up, so the report is already hidden and the
    // daily values are reset when the cover goes.
    Close(false);
    manager.ToggleLoadingScreen(false, -1);
    if (ProgressManager* progress = manager.ProgressManager.Get()) {
        progress->ResetEnergy();
    }
}

void UIDayReport::Close(bool useTween) {
    // Called before FinishClose, so a handler can still read the day's CoinObtained and
    // IntimacyObtained.
    if (OnClose) {
        OnClose();
    }
    if (useTween && panel) {
        // The callback holds a plain this, which is why the tween is linked to the component.
        tween_ = engine::Tween::ScaleY(panel->GetTransform(), 0, kAnimationSeconds)
                     .SetEase(engine::Ease::OutQuad)
                     .SetLink(*this)
                     .OnComplete([this] { FinishClose(); });
        return;
    }
    FinishClose();
}

void UIDayReport::FinishClose() {
    if (panel) {
        panel->SetActive(false);
        // Hidden at scale 0, so that the next Open grows it again.
        panel->GetTransform().SetLocalScale({1, 0, 1});
    }
    // Reached with or without a panel, because the daily reset must not depend on the window being
    // there.
    GameData& model = GameData::Instance();
    model.hasChangeDay = true;
    model.hasChangeDayDock = true;
    model.hasChangeDayOffice = true;
    model.hasUsedFirstAssist = false;
    model.hasUsedSecondAssist = false;
    model.hasUsedThirdAssist = false;
    model.CoinObtained = 0;
    model.IntimacyObtained = 0;
}

void UIDayReport::SubmitDataResetAndLogout() {
    SessionExit::RequestSubmitResetLogout();
}

}  // namespace game
