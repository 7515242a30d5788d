// The HUD's way to the session reporting's log-out, with its fallback.
#include "game/hud/SessionExit.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// Passes log-out requests from the HUD to whichever SessionExit is registered, and falls back to
// the title scene when there is none. The instance is looked up on each request, so one registered
// later is picked up.
void BackToTitle() {
    engine::Log::Warning("[HUD] No session component to log out with: back to the title.");
    GameManager& manager = GameManager::Instance();
    // If the title scene cannot be loaded, the player stays where they are and only the warning is
    // logged.
    if (manager.Owner().GetWorld().Scenes().CanLoadScene("SplashScreen")) {
        manager.GoToTitle();
    }
}

}  // namespace

SessionExit* SessionExit::Registered() {
    return engine::Singleton<SessionExit>::Instance();
}

void SessionExit::Register(SessionExit& exit) {
    engine::Singleton<SessionExit>::RegisterReplacing(exit);
}

void SessionExit::RequestLogout() {
    if (SessionExit* exit = Registered()) {
        exit->Logout();
    } else {
        BackToTitle();
    }
}

void SessionExit::RequestSubmitResetLogout() {
    if (SessionExit* exit = Registered()) {
        exit->SubmitResetLogout();
    } else {
        BackToTitle();
    }
}

}  // namespace game
