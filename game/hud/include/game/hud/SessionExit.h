#pragma once

#include "engine/core/Component.h"

namespace game {

/// The ways out of a running game that the session reporting offers the HUD: the log-out of
/// the menu and the final submission at the end of the run. The session component derives
/// from this and registers itself; without one the HUD logs a warning and goes back to the
/// title when that scene exists.
class SessionExit : public engine::Component {
public:
    /// Logs the player out.
    virtual void Logout() = 0;
    /// Submits the final result, resets the local data and logs out.
    virtual void SubmitResetLogout() = 0;

    /// The registered component, or nullptr.
    static SessionExit* Registered();
    /// Makes `exit` the registered one (a newer one replaces an older).
    static void Register(SessionExit& exit);

    /// Logout() of the registered component, or the fallback above.
    static void RequestLogout();
    /// SubmitResetLogout() of the registered component, or the fallback above.
    static void RequestSubmitResetLogout();
};

}  // namespace game
