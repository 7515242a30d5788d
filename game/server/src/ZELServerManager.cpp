/*
 * Runs the player's session against the server: saves, play sessions, logout and the final
 * submission. SubmitResetLogout starts a chain in which each answer triggers the next step: score,
 * play session, empty save, logout, then deletion of local data and the title screen. An error at
 * any step goes to FailFinalStep, which offers to start the chain over. finalSubmissionRunning_ is
 * set while the chain runs and must be cleared on every way out. Callbacks hold a Ref to the
 * component and do nothing once it is gone.
 */
#include "game/server/ZELServerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/server/SessionPopups.h"
#include "game/server/ZELSessionExit.h"

namespace game {

namespace {

std::string DeviceId() {
    return engine::Device::UniqueIdentifier();
}

// A category beyond the end of PlayerStats, or one with a null entry, counts as 0. The category
// must not be negative, as only the upper bound is tested.
int Score(const GameData& model, int category) {
    return category < static_cast<int>(model.PlayerStats.size()) && model.PlayerStats[category]
               ? model.PlayerStats[category]->Value
               : 0;
}

}  // namespace

// Integer division drops the fraction: 100 seconds over 3 plays gives 33. A count of 0 gives 0
// instead of dividing by zero.
int AveragePlaySeconds(std::int64_t playDuration, int playCount) {
    return playCount > 0 ? static_cast<int>(playDuration / playCount) : 0;
}

ZELServerManager::ZELServerManager() : serverManager_(std::make_unique<game::ServerManager>()) {}

ZELServerManager* ZELServerManager::Instance() {
    return engine::Singleton<ZELServerManager>::Instance();
}

void ZELServerManager::Awake() {
    // Only the instance that wins registration becomes the save submitter and gets the exit
    // component, so a duplicate does not take over either role.
    if (engine::Singleton<ZELServerManager>::RegisterFirstWins(*this)) {
        SaveSubmitter::Register(*this);
        // The HUD's log-out and end-of-run buttons reach this component through it.
        Owner().AddComponent<ZELSessionExit>();
    }
    serverManager_->Start();
}

void ZELServerManager::SubmitSave(const std::string& wemp, const std::string& saveData,
                                  const std::string& deviceId, Completion onComplete) {
    serverManager_->SubmitSave(wemp, saveData, deviceId,
                               [done = std::move(onComplete)](const protocol::SaveResponse& a) {
                                   if (done) {
                                       // The flag passed on means failure: true when the answer
                                       // carries an error.
                                       done(a.Error.has_value());
                                   }
                               });
}

// Shared by the standalone submission and the final chain; they differ just in the handler. The
// model is read at the time of the call.
void ZELServerManager::SendPlaySession(
    std::function<void(const protocol::PlaySessionResponse&)> handler) {
    const GameData& model = GameData::Instance();
    serverManager_->SubmitPlaySession(
        model.PlayerId, model.EventId, model.SessionId, static_cast<int>(model.PlayDuration),
        AveragePlaySeconds(model.PlayDuration, model.PlayCount), DeviceId(), std::move(handler));
}

void ZELServerManager::SubmitPlaySession() {
    if (!IsInternetReachable()) {
        ShowNoInternetPopup(SharedPopup());
        return;
    }
    // Captures nothing, so it needs no Ref check. An error is only shown, and confirming it does
    // not send again.
    SendPlaySession([](const protocol::PlaySessionResponse& answer) {
        if (answer.Error) {
            ShowPopup(SharedPopup(),
                      "Error Submiting PlaySession \n Code: " + ErrorCodeText(*answer.Error) + ").",
                      nullptr);
        }
    });
}

void ZELServerManager::Logout() {
    if (!IsInternetReachable()) {
        ShowNoInternetPopup(SharedPopup());
        return;
    }
    const std::string wemp = GameData::Instance().PlayerId;
    serverManager_->Logout(
        wemp, [self = engine::Ref<ZELServerManager>(this)](const protocol::LoginResponse& answer) {
            if (!self) {
                return;
            }
            if (answer.Error) {
                ShowPopup(SharedPopup(),
                          "Error connecting to server \n Code: " + ErrorCodeText(*answer.Error) +
                              "). Please retry.",
                          [self] {
                              // Tested again because the component may be destroyed between the
                              // answer and the player's confirmation.
                              if (self) {
                                  self->OnClosePopupLogout();
                              }
                          });
                return;
            }
            self->LeaveToSplash();
        });
}

void ZELServerManager::OnClosePopupLogout() {
    // Goes through the full Logout again, including the connection check, so a retry while offline
    // ends in the no-internet popup.
    Logout();
}

// Shared end of both logout paths, reached after the server has answered the logout without an
// error. Save and account data are deleted before the title screen is requested.
void ZELServerManager::LeaveToSplash() {
    GameData& model = GameData::Instance();
    model.DeleteSaveData();
    model.DeleteAccountData();
    GameManager::Instance().GoToTitle();
}

void ZELServerManager::SubmitResetLogout() {
    // The day report's confirm can be pressed twice: one chain at a time.
    if (finalSubmissionRunning_) {
        engine::Log::Warning("[Server Manager] The final submission is already running.");
        return;
    }
    // This check and the session check come before the flag is set, so their popups can lead to
    // another attempt without anything to clear.
    if (!IsInternetReachable()) {
        ShowPopup(SharedPopup(),
                  "Tidak dapat menghubungi server. Pastikan device anda terhubung ke internet dan "
                  "coba kembali",
                  [self = engine::Ref<ZELServerManager>(this)] {
                      if (self) {
                          self->SubmitResetLogout();
                      }
                  });
        return;
    }
    const GameData& model = GameData::Instance();
    // Only sessions 1 and 2 can be submitted. With id 3 the popup reads "Error Invalid session,
    // Session id: 3", and confirming it logs out without sending scores.
    if (model.SessionId != 1 && model.SessionId != 2) {
        ShowPopup(HudPopup(),
                  "Error Invalid session, Session id: " + std::to_string(model.SessionId),
                  [self = engine::Ref<ZELServerManager>(this)] {
                      if (self) {
                          self->Logout();
                      }
                  });
        return;
    }
    // Set before the request goes out, so a second press while the answer is pending is turned
    // away by the guard at the top.
    finalSubmissionRunning_ = true;
    serverManager_->SubmitScore(
        model.PlayerId, model.EventId, model.SessionId, Score(model, 0), Score(model, 1),
        Score(model, 2), Score(model, 3), Score(model, 4), DeviceId(),
        [self = engine::Ref<ZELServerManager>(this)](const protocol::ScoreResponse& answer) {
            if (self) {
                self->OnScoreSubmitted(answer);
            }
        });
}

void ZELServerManager::OnScoreSubmitted(const protocol::ScoreResponse& answer) {
    if (answer.Error) {
        FailFinalStep("Error submiting score \n Code: " + ErrorCodeText(*answer.Error) +
                      "). Try checking your internet connection.");
        return;
    }
    // Reached only once the server has accepted the score; the device save is written before the
    // next request starts.
    GameData::Instance().SaveToDevice(true);
    SendPlaySession(
        [self = engine::Ref<ZELServerManager>(this)](const protocol::PlaySessionResponse& answer) {
            if (self) {
                self->OnFinalPlaySessionSubmitted(answer);
            }
        });
}

void ZELServerManager::OnFinalPlaySessionSubmitted(const protocol::PlaySessionResponse& answer) {
    if (answer.Error) {
        FailFinalStep("Error Submiting PlaySession, please retry. \n Code: " +
                      ErrorCodeText(*answer.Error) + ").");
        return;
    }
    // The server keeps an empty save, so that the next login starts a fresh game.
    serverManager_->SubmitSave(
        GameData::Instance().PlayerId, "", DeviceId(),
        [self = engine::Ref<ZELServerManager>(this)](const protocol::SaveResponse& answer) {
            if (self) {
                self->OnEmptySaveSubmitted(answer);
            }
        });
}

void ZELServerManager::OnEmptySaveSubmitted(const protocol::SaveResponse& answer) {
    if (answer.Error) {
        FailFinalStep("Error Submiting SaveData, please retry. \n Code: " +
                      ErrorCodeText(*answer.Error) + ").");
        return;
    }
    // Calls the server manager directly instead of this class's Logout, so a failure here passes
    // through FailFinalStep and clears the running flag.
    serverManager_->Logout(
        GameData::Instance().PlayerId,
        [self = engine::Ref<ZELServerManager>(this)](const protocol::LoginResponse& answer) {
            if (self) {
                self->OnFinalLogout(answer);
            }
        });
}

void ZELServerManager::OnFinalLogout(const protocol::LoginResponse& answer) {
    if (answer.Error) {
        FailFinalStep("Unable to logout, please check internet connection \n Code: " +
                      ErrorCodeText(*answer.Error) + "). Please retry.");
        return;
    }
    // The chain is complete, so the flag is released; this component could otherwise not start
    // another final submission.
    finalSubmissionRunning_ = false;
    LeaveToSplash();
}

void ZELServerManager::FailFinalStep(const std::string& message) {
    // Must be cleared before the player can confirm, or SubmitResetLogout would take the retry for
    // a second press and refuse it.
    finalSubmissionRunning_ = false;
    // Confirming starts the whole chain again, scores first.
    ShowPopup(HudPopup(), message, [self = engine::Ref<ZELServerManager>(this)] {
        if (self) {
            self->SubmitResetLogout();
        }
    });
}

}  // namespace game
