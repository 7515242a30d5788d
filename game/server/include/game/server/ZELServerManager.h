#pragma once

#include <memory>

#include "engine/core/World.h"
#include "game/core/SaveSubmitter.h"
#include "game/server/ServerManager.h"

namespace game {

/// The session component of the game, one per process: it owns the server facade, and the
/// save model's server submissions go through it.
class ZELServerManager : public SaveSubmitter {
public:
    ZELServerManager();
    /// The surviving instance, or nullptr.
    static ZELServerManager* Instance();
    /// The facade, created with the component.
    IServerManager& ServerManager() { return *serverManager_; }

    void SubmitSave(const std::string& wemp, const std::string& saveData,
                    const std::string& deviceId, Completion onComplete) override;

protected:
    void Awake() override;

private:
    std::unique_ptr<IServerManager> serverManager_;
};

}  // namespace game
