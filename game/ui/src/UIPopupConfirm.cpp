/*
 * Adds a cancel button and its action to the shared panel. Both buttons end in RunThenClose, so
 * either action may open the panel again and keep it open.
 */
#include "game/ui/UIPopupConfirm.h"

#include "engine/ui/Button.h"

namespace game {

namespace {
constexpr float kAnimationSeconds = 0.25f;
}  // namespace

UIPopupConfirm::UIPopupConfirm() : PopupPanel(kAnimationSeconds) {}

void UIPopupConfirm::Open(const std::string& message) {
    SetMessage(message);
    OpenPanel();
}

void UIPopupConfirm::Open(const std::string& message, std::function<void()> onYes,
                          std::function<void()> onCancel) {
    // Passing no action clears the old one, unlike the overload that takes only a message.
    SetActions(std::move(onYes), std::move(onCancel));
    Open(message);
}

void UIPopupConfirm::SetActions(std::function<void()> onYes, std::function<void()> onCancel) {
    OnYes = std::move(onYes);
    OnCancel = std::move(onCancel);
}

void UIPopupConfirm::Cancel() {
    RunThenClose(OnCancel);
}

void UIPopupConfirm::BindButtons() {
    // The base binds OK; leaving this call out would leave that button without a listener.
    PopupPanel::BindButtons();
    if (engine::ui::Button* cancel = cancelButton.Get()) {
        // The weak self check covers a button that outlives this popup.
        cancel->onClick.AddListener([self = engine::Ref<UIPopupConfirm>(this)] {
            if (self) {
                self->Cancel();
            }
        });
    }
}

}  // namespace game
