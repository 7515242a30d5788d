/*
 * Gives the rest of the game one place to reach the shared popups. Awake registers the instance,
 * the static getters go through it to the stored references, and OnDestroy withdraws it. Callers
 * must expect nullptr from the getters.
 */
#include "game/ui/UIGeneralController.h"

#include "engine/core/Singleton.h"

namespace game {

using Registry = engine::Singleton<UIGeneralController>;

UIGeneralController* UIGeneralController::Instance() {
    return Registry::Instance();
}

bool UIGeneralController::AnyPopupMissing() {
    // Both getters also return nullptr without an instance, so that case needs no test here.
    return !GetUIPopup() || !GetUIPopupConfirm();
}

UIPopup* UIGeneralController::GetUIPopup() {
    UIGeneralController* self = Instance();
    return self ? self->_uiPopup.Get() : nullptr;
}

UIPopupConfirm* UIGeneralController::GetUIPopupConfirm() {
    UIGeneralController* self = Instance();
    return self ? self->_uiPopupConfirm.Get() : nullptr;
}

void UIGeneralController::SetPopups(UIPopup* popup, UIPopupConfirm* popupConfirm) {
    _uiPopup = popup;
    _uiPopupConfirm = popupConfirm;
}

void UIGeneralController::Awake() {
    Registry::RegisterFirstWins(*this);
}

void UIGeneralController::OnDestroy() {
    Registry::Unregister(*this);
}

}  // namespace game
