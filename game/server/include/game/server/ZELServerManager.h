#pragma once

#include <memory>

#include "engine/core/World.h"
#include "game/server/ServerManager.h"

namespace game {

/// The session component of the game, one per process: it owns the server facade.
class ZELServerManager : public engine::Component {
public:
    ZELServerManager();
    /// The surviving instance, or nullptr.
    static ZELServerManager* Instance();
    /// The facade, created with the component.
    IServerManager& ServerManager() { return *serverManager_; }

protected:
    void Awake() override;

private:
    std::unique_ptr<IServerManager> serverManager_;
};

}  // namespace game
