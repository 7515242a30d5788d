/*
 * Holds the connection checks, error texts and popup helpers shared by the session code.
 */
#include "game/server/SessionPopups.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "game/core/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/ui/UIGeneralController.h"
#include "game/ui/UIPopup.h"

namespace game {

bool IsInternetReachable() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

// Leaves the parenthesis open: Id "X" and Code "7" give "X (7", and callers append the ")" with
// the rest of their sentence.
std::string ErrorCodeText(const protocol::Error& error) {
    return error.Id.value_or("") + " (" + error.Code.value_or("");
}

// Matches by the error's Id, so an answer without an error, or with an error that has no Id, is
// not a transport failure.
bool IsTransportFailure(const protocol::BasicResponse& answer) {
    if (!answer.Error) {
        return false;
    }
    const std::string id = answer.Error->Id.value_or("");
    return id == "SERVER_UNREACHABLE" || id == "BAD_ANSWER";
}

void ShowPopup(UIPopup* popup, const std::string& message, std::function<void()> onConfirm) {
    // With no popup the message goes to the log and onConfirm is dropped, so a retry that depends
    // on confirming does not happen.
    if (!popup) {
        engine::Log::Warning("[Server Manager] No popup to show: " + message);
        return;
    }
    popup->Show(message, std::move(onConfirm));
}

void ShowNoInternetPopup(UIPopup* popup) {
    ShowPopup(popup, kNoInternetText, [] { engine::Application::Quit(); });
}

UIPopup* SharedPopup() {
    return UIGeneralController::GetUIPopup();
}

UIPopup* HudPopup() {
    // Never creates a game manager: outside a game the shared popup serves.
    if (GameManager* manager = engine::Singleton<GameManager>::Instance()) {
        // Each step may come up empty (no manager, a HUD of another type, no popup set) and then
        // falls through to the shared popup.
        if (auto* hud = dynamic_cast<UIManager*>(manager->UIManager.Get())) {
            if (UIPopup* popup = hud->UIPopup.Get()) {
                return popup;
            }
        }
    }
    return SharedPopup();
}

}  // namespace game
