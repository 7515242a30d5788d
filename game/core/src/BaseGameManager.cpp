#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/core/GameManager.h"
#include "game/ui/UIGeneralController.h"

namespace game {

engine::Routine BaseGameManager::StartGame(std::string, std::string) {
    co_await WaitForProgressManager();
    StartRoutine(InitRoutine());
}

engine::Routine BaseGameManager::WaitForProgressManager() {
    if (!ProgressManager) {
        co_await engine::WaitUntil{[this] { return static_cast<bool>(ProgressManager); }};
    }
}

engine::Routine BaseGameManager::InitRoutine() {
    co_await engine::WaitFrame{};
}

void BaseGameManager::ShowConfirmQuitPopup() {
    UIPopupConfirm* confirm = UIGeneralController::GetUIPopupConfirm();
    if (!confirm) {
        return;
    }
    // Both actions are set: a cancel left by the popup's previous user must not run here.
    confirm->Open(
        "Apakah anda yakin ingin keluar aplikasi?", [] { engine::Application::Quit(); }, nullptr);
}

}  // namespace game
