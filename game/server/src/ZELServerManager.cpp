#include "game/server/ZELServerManager.h"

#include "engine/core/Singleton.h"

namespace game {

ZELServerManager::ZELServerManager() : serverManager_(std::make_unique<game::ServerManager>()) {}

ZELServerManager* ZELServerManager::Instance() {
    return engine::Singleton<ZELServerManager>::Instance();
}

void ZELServerManager::Awake() {
    if (engine::Singleton<ZELServerManager>::RegisterFirstWins(*this)) {
        SaveSubmitter::Register(*this);
    }
    serverManager_->Start();
}

void ZELServerManager::SubmitSave(const std::string& wemp, const std::string& saveData,
                                  const std::string& deviceId, Completion onComplete) {
    serverManager_->SubmitSave(wemp, saveData, deviceId,
                               [done = std::move(onComplete)](const protocol::SaveResponse& a) {
                                   if (done) {
                                       done(a.Error.has_value());
                                   }
                               });
}

}  // namespace game
