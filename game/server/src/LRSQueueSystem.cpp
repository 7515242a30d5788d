/*
 * Works through queued entries one at a time from the frame update. The front entry stays in the
 * queue while it is being processed and leaves it in OnFinishProcessingData, so a retry after a
 * failure takes the same entry again.
 */
#include "game/server/LRSQueueSystem.h"

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/server/SessionPopups.h"

namespace game {

LRSQueueSystem* LRSQueueSystem::Instance() {
    return engine::Singleton<LRSQueueSystem>::Instance();
}

void LRSQueueSystem::Awake() {
    engine::Singleton<LRSQueueSystem>::RegisterFirstWins(*this);
}

void LRSQueueSystem::Start() {
    _lrsQueue.clear();
}

void LRSQueueSystem::Update() {
    if (_lrsQueue.empty()) {
        return;
    }
    if (!_isProcessingData) {
        ProcessQueue();
    } else if (_isFailed) {
        // The popup may outlast this component, so its confirm action holds a Ref and tests it
        // before retrying.
        ShowPopup(SharedPopup(),
                  "Gagal mengirimkan data login ke server, mohon periksa jaringan anda dan "
                  "cobalah kembali",
                  [self = engine::Ref<LRSQueueSystem>(this)] {
                      if (self) {
                          self->ProcessQueue();
                      }
                  });
        // Cleared once the popup is requested; otherwise the next Update would ask for it again.
        _isFailed = false;
    }
}

void LRSQueueSystem::RegisterLRSAction(LRSDataType, const std::string&, const std::string&,
                                       const std::string&, const std::string&, int, int) {}

void LRSQueueSystem::ProcessQueue() {
    if (!_lrsQueue.empty()) {
        ProcessLRSData(_lrsQueue.front());
    }
}

void LRSQueueSystem::ProcessLRSData(const LRSBaseData&) {
    _isProcessingData = true;
}

void LRSQueueSystem::OnFinishProcessingData() {
    _isProcessingData = false;
    // The queue may have been emptied in the meantime, and pop_front on an empty container is
    // undefined.
    if (!_lrsQueue.empty()) {
        _lrsQueue.pop_front();
    }
}

}  // namespace game
