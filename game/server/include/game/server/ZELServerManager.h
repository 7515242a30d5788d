#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/core/SaveSubmitter.h"
#include "game/server/ServerManager.h"

namespace game {

/// Average seconds per game start: `playDuration` / `playCount` without the fraction, 0 when
/// nothing was played.
int AveragePlaySeconds(std::int64_t playDuration, int playCount);

/// The session component of the game, one per process: it owns the server facade, the save
/// model's server submissions go through it, and it reports the player's session: the
/// play-session record, the final submission at the end of the run and the logout.
class ZELServerManager : public SaveSubmitter {
public:
    ZELServerManager();
    /// The surviving instance, or nullptr.
    static ZELServerManager* Instance();
    /// The facade, created with the component.
    IServerManager& ServerManager() { return *serverManager_; }

    void SubmitSave(const std::string& wemp, const std::string& saveData,
                    const std::string& deviceId, Completion onComplete) override;

    /// Sends the play-session record: total and average play time of the save model.
    void SubmitPlaySession();
    /// The final submission: scores, save and play session, an emptied server save, logout;
    /// each step only after the previous one succeeded, and local data deleted only at the
    /// end. Ignored while a final submission runs.
    void SubmitResetLogout();
    /// Logs out; on success deletes the local save and account and goes back to the splash.
    void Logout();
    /// Confirm action of the logout error popup: tries again.
    void OnClosePopupLogout();
    /// Whether a final submission is waiting for an answer.
    bool IsFinalSubmissionRunning() const { return finalSubmissionRunning_; }

protected:
    void Awake() override;

private:
    void SendPlaySession(std::function<void(const protocol::PlaySessionResponse&)> handler);
    void OnScoreSubmitted(const protocol::ScoreResponse& answer);
    void OnFinalPlaySessionSubmitted(const protocol::PlaySessionResponse& answer);
    void OnEmptySaveSubmitted(const protocol::SaveResponse& answer);
    void OnFinalLogout(const protocol::LoginResponse& answer);
    void FailFinalStep(const std::string& message);
    void LeaveToSplash();

    std::unique_ptr<IServerManager> serverManager_;
    bool finalSubmissionRunning_ = false;
};

}  // namespace game
