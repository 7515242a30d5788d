#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"

namespace game {

/// The kinds of learning-record events.
enum class LRSDataType { LRS_LOGIN = 0, LRS_ACCESS_LIBRARY = 1, LRS_COMPLETED_LIBRARY = 2 };

/// One queued learning-record event.
struct LRSBaseData {
    LRSDataType Type = LRSDataType::LRS_LOGIN;
    std::string email;
    std::string playername;
    std::string ProductTitle;
    std::string ProductSubTitle;
    int NumOfPage = 0;
    int DurationInSec = 0;
};

/// A first-in first-out queue of learning records delivered one at a time, with a retry
/// popup when a delivery failed. No sender exists yet: registering queues nothing, and the
/// queue, the record and the popup are what a sender will use.
class LRSQueueSystem : public engine::Component {
public:
    /// The first instance, or nullptr.
    static LRSQueueSystem* Instance();

    /// Queues nothing yet (no sender exists).
    void RegisterLRSAction(LRSDataType dataType, const std::string& email,
                           const std::string& playername, const std::string& productTitle,
                           const std::string& productSubTitle, int numOfPage, int durInSec);
    /// Takes up the front record.
    void ProcessQueue();
    /// Marks `data` as being delivered.
    void ProcessLRSData(const LRSBaseData& data);
    /// The front record has been delivered: it leaves the queue.
    void OnFinishProcessingData();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::deque<LRSBaseData> _lrsQueue;
    bool _isProcessingData = false;
    bool _isFailed = false;
};

}  // namespace game
