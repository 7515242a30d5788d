// The HUD: status display, bar toggles and the entry to the interaction window.
#include "game/hud/UIManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/DayCycle.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/hud/HudNumbers.h"
#include "game/hud/PanelAnimation.h"
#include "game/hud/UIConfirmInteraction.h"
#include "game/hud/UIDayReport.h"
#include "game/hud/ZelUIManager.h"
#include "game/ui/UIGeneralController.h"

namespace game {

// Keeps the HUD's texts and bars in step with GameData and opens the windows that belong to it.
// Start registers the object with GameManager, through which the trip window and the day report
// reach it. The top and bottom bars are shown and hidden by a routine, of which only one runs at a
// time, while single panels are toggled through one shared tween.
void UIManager::Start() {
    GameManager::Instance().UIManager = this;
    UpdateStatusDisplay();
    SpecialUIManager = Owner().GetComponent<ZelUIManager>();
}

void UIManager::UpdateStatusDisplay() {
    // Without a ProgressManager the display keeps its present texts and bars.
    if (!GameManager::Instance().ProgressManager) {
        return;
    }
    const GameData& model = GameData::Instance();
    for (std::size_t i = 0; i < TextParams.size() && i < model.PlayerStats.size(); ++i) {
        // Texts past the fifth repeat category 4: i = 5 becomes 4, while i = 2 stays 2. The result
        // never exceeds i, which the loop keeps below the stat count, so the stat lookup stays in
        // range.
        int category = static_cast<int>(std::min<std::size_t>(i, 4));
        float p = CategoryPercentage(category,
                                     model.PlayerStats[static_cast<std::size_t>(category)]->Value);
        // Bars may be fewer than texts, so they have their own bounds check.
        if (i < BarParams.size() && BarParams[i]) {
            BarParams[i]->SetValue(p);
        }
        if (TextParams[i]) {
            TextParams[i]->SetText(PercentText(p));
        }
    }
    if (TextTimeLimit) {
        TextTimeLimit->SetText("Hari-" + std::to_string(model.CurrentDay));
    }
    if (TextCoin) {
        TextCoin->SetText(std::to_string(model.Coins));
    }
    if (TextStamina) {
        TextStamina->SetText(ClockText(model.CurrentEnergy));
    }
}

void UIManager::SetLocationText(const std::string& text) {
    if (LocationText) {
        LocationText->SetText(text);
    }
}

bool UIManager::OpenDayReport() {
    // The return value tells the caller whether there was a report to open.
    if (!ResultPopup) {
        return false;
    }
    ResultPopup->Open();
    return true;
}

void UIManager::ShowConfirmInteraction(const std::string& imageName,
                                       const std::string& characterName,
                                       const std::string& characterDescription,
                                       std::function<void()> onConfirmAction,
                                       std::function<void()> onCancelAction) {
    UIConfirmInteraction* window = _UIConfirm.Get();
    if (!window) {
        return;
    }
    // Closes the other windows first, so that they do not stay open alongside the confirmation.
    if (SpecialUIManager) {
        SpecialUIManager->CloseAll();
    }
    window->SetImageSprite(imageName);
    if (window->TargetName) {
        window->TargetName->SetText(characterName);
    }
    if (window->TargetDescription) {
        window->TargetDescription->SetText(characterDescription);
    }
    // Both callbacks are replaced on each call, so an empty one also removes what the previous
    // conversation left.
    window->OnConfirm = std::move(onConfirmAction);
    window->OnCancel = std::move(onCancelAction);
    window->Open();
}

void UIManager::ToggleUIElements(bool toActive) {
    // A conversation over within a second must not have the bars hidden after they came back:
    // the newer toggle wins over the one still under way.
    if (toggleRoutine_.Status()) {
        StopRoutine(toggleRoutine_);
    }
    for (engine::SceneObject* o :
         {TopPanel.Get(), BottomPanel.Get(), ButtonRecenter ? &ButtonRecenter->Owner() : nullptr}) {
        if (o) {
            // Stopping the routine does not end tweens it has already started; a leftover shrink
            // would work against the new growth.
            engine::Tween::KillAll(*o);
        }
    }
    toggleRoutine_ = StartRoutine(ToggleUIEnumerator(toActive));
}

engine::Routine UIManager::ToggleUIEnumerator(bool toActive) {
    co_await engine::WaitFrame{};
    engine::SceneObject* recenter = ButtonRecenter ? &ButtonRecenter->Owner() : nullptr;
    if (toActive) {
        // Objects must be active before they can be seen growing. The scaling starts 0.25 seconds
        // later and takes another 0.25.
        for (engine::SceneObject* o : {TopPanel.Get(), BottomPanel.Get(), recenter}) {
            if (o) {
                o->SetActive(true);
            }
        }
        co_await engine::WaitSeconds{0.25f};
        for (engine::SceneObject* o : {TopPanel.Get(), BottomPanel.Get()}) {
            if (o) {
                engine::Tween::ScaleY(o->GetTransform(), 1, 0.25f).SetEase(engine::Ease::OutCubic);
            }
        }
        // Read from the Ref again rather than from recenter, because the button may have been
        // destroyed during the wait.
        if (ButtonRecenter) {
            engine::Tween::Scale(ButtonRecenter->GetTransform(), {1, 1, 1}, 0.25f)
                .SetEase(engine::Ease::OutBack);
        }
        co_return;
    }
    for (engine::SceneObject* o : {TopPanel.Get(), BottomPanel.Get()}) {
        if (o) {
            engine::Tween::ScaleY(o->GetTransform(), 0, 0.5f);
        }
    }
    if (ButtonRecenter) {
        engine::Tween::Scale(ButtonRecenter->GetTransform(), {0, 0, 0}, 0.25f);
    }
    // The longest shrink takes 0.5 seconds, so after 1 second all three are at scale 0 and can be
    // deactivated unseen.
    co_await engine::WaitSeconds{1};
    for (engine::SceneObject* o : {TopPanel.Get(), BottomPanel.Get()}) {
        if (o) {
            o->SetActive(false);
        }
    }
    if (ButtonRecenter) {
        ButtonRecenter->Owner().SetActive(false);
    }
}

void UIManager::TogglePanel(engine::SceneObject& target) {
    // A second press within the 0.5 seconds is ignored; during a close the target is still active,
    // so it would only start another close.
    if (tween.IsPlaying()) {
        return;
    }
    if (target.ActiveSelf()) {
        tween = CloseVertically(target, 0.5f, engine::Ease::OutCubic, *this);
    } else {
        tween = OpenVertically(target, 0.5f, engine::Ease::OutCubic);
    }
}

void UIManager::ShowWarning() {
    // The popup is dereferenced without a null check, so this test has to come first.
    if (!UIGeneralController::AnyPopupMissing()) {
        UIGeneralController::GetUIPopup()->ShowNotImplementedWarning();
    }
}

}  // namespace game
