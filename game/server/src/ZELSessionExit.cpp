/*
 * Forwards the HUD's session-exit calls to the current ZELServerManager, looked up on each call,
 * and does nothing when there is none.
 */
#include "game/server/ZELSessionExit.h"

#include "game/server/ZELServerManager.h"

namespace game {

void ZELSessionExit::Awake() {
    SessionExit::Register(*this);
}

void ZELSessionExit::Logout() {
    if (ZELServerManager* session = ZELServerManager::Instance()) {
        session->Logout();
    }
}

void ZELSessionExit::SubmitResetLogout() {
    if (ZELServerManager* session = ZELServerManager::Instance()) {
        session->SubmitResetLogout();
    }
}

}  // namespace game
