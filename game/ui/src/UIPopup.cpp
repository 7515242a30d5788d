/*
 * Thin entry points over PopupPanel: each sets the message, the action or neither, and those that
 * show the panel end in OpenPanel.
 */
#include "game/ui/UIPopup.h"

namespace game {

namespace {
constexpr float kAnimationSeconds = 0.1f;
}  // namespace

UIPopup::UIPopup() : PopupPanel(kAnimationSeconds) {}

void UIPopup::Show(const std::string& message, std::function<void()> onConfirm) {
    SetMessage(message);
    // An empty action replaces the earlier one, so OK then just closes the panel.
    OnYes = std::move(onConfirm);
    OpenPanel();
}

void UIPopup::ShowNotImplementedWarning() {
    SetMessage("Maaf, fitur ini belum diimplementasi.");
    OpenPanel();
}

void UIPopup::Open() {
    OpenPanel();
}

void UIPopup::SetAction(std::function<void()> onYes) {
    OnYes = std::move(onYes);
}

}  // namespace game
