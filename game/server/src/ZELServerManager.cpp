#include "game/server/ZELServerManager.h"

#include "engine/core/Singleton.h"

namespace game {

ZELServerManager::ZELServerManager() : serverManager_(std::make_unique<game::ServerManager>()) {}

ZELServerManager* ZELServerManager::Instance() {
    return engine::Singleton<ZELServerManager>::Instance();
}

void ZELServerManager::Awake() {
    engine::Singleton<ZELServerManager>::RegisterFirstWins(*this);
    serverManager_->Start();
}

}  // namespace game
