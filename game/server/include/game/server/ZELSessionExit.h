#pragma once

#include "game/hud/SessionExit.h"

namespace game {

/// The HUD's way out of a running game, answered by the session component on the same
/// object: the menu's log-out and the final submission at the end of the run.
class ZELSessionExit : public SessionExit {
public:
    void Logout() override;
    void SubmitResetLogout() override;

protected:
    void Awake() override;
};

}  // namespace game
