#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// A mission: carried in the save record (never filled today) and shown by the mission list.
struct MissionData {
    std::string MissionId;
    std::int64_t MissionHistoryId = 0;
    int IdNum = 0;
    bool AllowAccess = false;
    std::string Title;
    std::string Description;
    int CoinReward = 0;
    int StartDay = 0;
    int StartTime = 0;
    int EndDay = 0;
    int EndTime = 0;
    int requiredAmount = 0;
    int progressAmount = 0;
    bool IsCompleted = false;
    bool RewardClaimed = false;
    std::vector<std::string> ProgressKeys;
    bool IsWeeklyMission = false;
    bool IsDailyMission = false;

    /// Adds progress unless the mission has no goal or has reached it; completes it when the
    /// progress lands exactly on the goal.
    void AddProgress(int amount);
    /// Whether the mission is complete; completes it when the progress equals the goal.
    bool CheckCompleted();

    /// The fields in save order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("MissionId", self.MissionId);
        visit("MissionHistoryId", self.MissionHistoryId);
        visit("IdNum", self.IdNum);
        visit("AllowAccess", self.AllowAccess);
        visit("Title", self.Title);
        visit("Description", self.Description);
        visit("CoinReward", self.CoinReward);
        visit("StartDay", self.StartDay);
        visit("StartTime", self.StartTime);
        visit("EndDay", self.EndDay);
        visit("EndTime", self.EndTime);
        visit("requiredAmount", self.requiredAmount);
        visit("progressAmount", self.progressAmount);
        visit("IsCompleted", self.IsCompleted);
        visit("RewardClaimed", self.RewardClaimed);
        visit("ProgressKeys", self.ProgressKeys);
        visit("IsWeeklyMission", self.IsWeeklyMission);
        visit("IsDailyMission", self.IsDailyMission);
    }
    bool operator==(const MissionData&) const = default;
};

/// A designer preset of missions.
struct MissionSetting {
    std::string PresetName;
    std::vector<MissionData> Missions;
};

}  // namespace game
