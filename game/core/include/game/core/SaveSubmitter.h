#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

/// The server's save submission as the save model uses it. The session component that owns
/// the server facade derives from this and registers itself; without one, saves stay local.
class SaveSubmitter : public engine::Component {
public:
    /// Called once, on the main thread, with whether the submission failed.
    using Completion = std::function<void(bool failed)>;

    /// Submits the save record's JSON text for the player `wemp` from device `deviceId`.
    virtual void SubmitSave(const std::string& wemp, const std::string& saveData,
                            const std::string& deviceId, Completion onComplete) = 0;

    /// The registered submitter, or nullptr.
    static SaveSubmitter* Registered();
    /// Makes `submitter` the registered one (a newer one replaces an older).
    static void Register(SaveSubmitter& submitter);
};

}  // namespace game
