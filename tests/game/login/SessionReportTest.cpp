/*
 * Checks how a signed-in game reports its session to the server and ends it. A plain logout
 * deletes the local files and returns to the splash; the final submission sends the score, then
 * the play session, then logs out, and stops at the first step that fails. Errors of the plain
 * logout appear in the shared popup and those of the final submission in the HUD's popup, so the
 * helpers for the two are not interchangeable. Some tests read the server's database or ask the
 * server directly, because the local data is gone once the player is logged out.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "LoginFixture.h"
#include "game/hud/SessionExit.h"
#include "game/hud/UIManager.h"
#include "gameserver/Server.h"
#include "gameserver/ServerConfig.h"
#include "gameserver/store/Store.h"
#include "gameserver/store/Transaction.h"

namespace game::testing {
namespace {

/// A signed-in game on the main scene, for the session reports that end it.
class SessionReportTest : public LoginTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests may rely on a loaded
    // game, an account file and a save.
    void SetUp() override {
        StartAtSplash();
        SignIn("1000001", "demo1234");
        ASSERT_TRUE(WaitForGame());
        runner.StepSeconds(1);
    }

    ZELServerManager& Session() { return *ZELServerManager::Instance(); }

    /// The HUD's popup message while it is shown, else nullopt.
    std::optional<std::string> HudPopupText() {
        // The game manager holds the HUD through a more general type, hence the cast. A missing
        // HUD, popup or text counts as not shown, so the wait below can poll safely while scenes
        // change.
        auto* hud = dynamic_cast<UIManager*>(GameManager::Instance().UIManager.Get());
        UIPopup* popup = hud ? hud->UIPopup.Get() : nullptr;
        if (!popup || !popup->IsShown() || !popup->text) {
            return std::nullopt;
        }
        return popup->text->GetText();
    }
    ::testing::AssertionResult WaitForHudPopup() {
        return StepUntil([this] { return HudPopupText().has_value(); }, "the HUD's popup");
    }
    void ConfirmHudPopup() {
        auto* hud = dynamic_cast<UIManager*>(GameManager::Instance().UIManager.Get());
        ASSERT_TRUE(hud && hud->UIPopup);
        // Calls the popup's confirm action directly instead of tapping its button, then runs half
        // a second so that whatever the action starts can get under way.
        hud->UIPopup->YesAction();
        runner.StepSeconds(0.5f);
    }
    ::testing::AssertionResult WaitForSplash() {
        return StepUntil(
            [this] {
                // Waits for the main scene to be gone as well as for the splash to be there, so
                // that the checks after it see a finished scene change.
                return world.Scenes().GetSceneByName("SplashScreen") != nullptr &&
                       world.Scenes().GetSceneByName("MainScene") == nullptr;
            },
            "the splash");
    }
};

TEST(AveragePlaySeconds, DropsTheFractionAndIsZeroWithoutPlays) {
    // 3600 / 7 is 514.28…, which becomes 514. With zero plays the result is 0 instead of a
    // division by zero.
    EXPECT_EQ(AveragePlaySeconds(3600, 7), 514);
    EXPECT_EQ(AveragePlaySeconds(3600, 0), 0);
    EXPECT_EQ(AveragePlaySeconds(0, 3), 0);
}

TEST_F(SessionReportTest, TheMenusLogoutDeletesTheLocalDataAndGoesBackToTheSplash) {
    ASSERT_TRUE(std::filesystem::exists(AccountFile()));
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    engine::LogCapture log;
    SessionExit::RequestLogout();  // what the shell's logout confirmation calls
    ASSERT_TRUE(WaitForSplash());
    // The files are checked after the splash has come up, by which time the server has confirmed
    // the logout and the local data has been deleted.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LOGOUT result for 1000001 : ok"));
    EXPECT_FALSE(std::filesystem::exists(AccountFile()));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    ASSERT_TRUE(WaitForScene("TitleScene"));
    EXPECT_FALSE(GameData::Instance().IsLoggedIn) << "the next start shows the form";
}

TEST_F(SessionReportTest, ALogoutErrorKeepsThePlayerInTheGameAndConfirmingRetries) {
    StopServer();
    Session().Logout();
    ASSERT_TRUE(WaitForSharedPopup());
    // The 0 in brackets stands where a refusal by the server has its own number, such as 3004
    // below; here no answer came at all.
    EXPECT_EQ(*SharedPopupText(),
              "Error connecting to server \n Code: SERVER_UNREACHABLE (0). Please retry.");
    EXPECT_TRUE(std::filesystem::exists(AccountFile()));
    EXPECT_NE(world.Scenes().GetSceneByName("MainScene"), nullptr);
    // The server has to be back before the popup is confirmed, because confirming sends the logout
    // again at once.
    StartServer();
    ConfirmSharedPopup();
    ASSERT_TRUE(WaitForSplash());
    EXPECT_FALSE(std::filesystem::exists(AccountFile()));
}

/// The demo account's latest score and play-session results per session, read from the
/// embedded server's SQLite file as another process (the admin tool) reads it.
std::map<std::int64_t, gameserver::store::SessionResult> StoredResults(
    const std::filesystem::path& dataDir) {
    std::map<std::int64_t, gameserver::store::SessionResult> results;
    auto config = gameserver::LoadServerConfig(EmbeddedServerDir(dataDir) / "server.toml");
    EXPECT_TRUE(config) << config.Message();
    // A configuration that failed to load is turned into a failed store result, so the one check
    // below covers both cases. The caller then gets an empty map along with a recorded test
    // failure.
    auto store = config ? gameserver::OpenSqliteStore(config.Value())
                        : gameserver::Result<std::unique_ptr<gameserver::store::Store>>::Error("");
    if (!store) {
        ADD_FAILURE() << store.Message();
        return results;
    }
    gameserver::Status read =
        store.Value()->Read([&results](gameserver::store::Transaction& t) -> gameserver::Status {
            // Runs inside a read transaction. A failed query hands its status out through the
            // lambda, so it ends up in the check after the read instead of looking like an empty
            // table.
            auto all = t.Results();
            if (!all) {
                return all.ToStatus();
            }
            for (gameserver::store::SessionResult& r : all.Value()) {
                if (r.Wemp == "1000001") {
                    // The map is keyed by session id, and emplace keeps the first entry if an id
                    // should occur twice.
                    results.emplace(r.SessionId, std::move(r));
                }
            }
            return {};
        });
    EXPECT_TRUE(read) << read.Message();
    return results;
}

TEST_F(SessionReportTest, TheMapLoadAfterTheHundredthAnswerClosesTheSessionOnTheServer) {
    GameData& model = GameData::Instance();
    // Puts the game at the end of session 1 without playing it: a hundred answers and five
    // different scores, 5 to 9, so that a mixed-up category order would show in the stored points.
    model.SessionId = 1;
    model.AnsweredQuestion = 100;
    for (int k = 0; k < 5; ++k) {
        model.PlayerStats[static_cast<std::size_t>(k)]->Value = 5 + k;
    }
    // The next map to load resubmits the session's scores and opens the next session.
    GameManager::Instance().ChangeSceneAdditive("Map-Docks1");
    ASSERT_TRUE(StepUntil(
        [this] {
            // The results arrive through separate requests, so a session's entry can exist before
            // all its values do. The condition therefore waits for the points of session 2 and the
            // duration of session 1, and reopens the database at each poll.
            auto stored = StoredResults(DataDir());
            return stored.contains(2) && stored.at(2).Points && stored.contains(1) &&
                   stored.at(1).DurationSeconds;
        },
        "both sessions' results on the server"));
    auto stored = StoredResults(DataDir());
    const auto& closed = stored.at(1);
    EXPECT_EQ(closed.Points, (gameserver::store::CategoryPoints{5, 6, 7, 8, 9}));
    EXPECT_TRUE(closed.PlaySessionSubmittedAt) << "the closed session's play time";
    const auto& opened = stored.at(2);
    // The new session is stored with explicit zeros, which differs from having no points at all.
    EXPECT_EQ(opened.Points, (gameserver::store::CategoryPoints{0, 0, 0, 0, 0}));
    EXPECT_EQ(opened.EventId, closed.EventId);

    // The game goes on in the new session, its scores kept as the previous session's.
    EXPECT_EQ(model.SessionId, 2);
    EXPECT_EQ(model.AnsweredQuestion, 0);
    // The five letters follow the order of PlayerStats, so the scores 5 to 9 set above are
    // expected here in that same order.
    EXPECT_EQ((std::vector<int>{model.prevScore.K, model.prevScore.L, model.prevScore.M,
                                model.prevScore.P, model.prevScore.R}),
              (std::vector<int>{5, 6, 7, 8, 9}));
    for (const auto& stat : model.PlayerStats) {
        EXPECT_EQ(stat->Value, 0) << stat->Name;
    }
    // Index 1 is the docks, the map just loaded, and index 0 is the office, which is not loaded
    // now and so still has its reset pending.
    ASSERT_TRUE(StepUntil([&model] { return model.MapAlreadyReset.at(1); },
                          "the docks' characters reset for the new session"));
    EXPECT_TRUE(model.MapNeedsReset.at(0)) << "the office resets on its next load";
}

TEST_F(SessionReportTest, TheFinalSubmissionEmptiesTheServersSaveAndLogsOut) {
    GameData& model = GameData::Instance();
    model.SessionId = 2;
    model.PlayDuration = 3600;
    model.PlayCount = 7;
    model.PlayerStats[0]->Value = 10;
    engine::LogCapture log;
    Session().SubmitResetLogout();
    // Called with no step in between, so the first submission is still under way. The second call
    // leaves a log line and does not start another chain.
    Session().SubmitResetLogout();  // the day report's confirm pressed twice
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already running"));
    ASSERT_TRUE(WaitForSplash());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "SUBMIT PLAY SESSION result for 1000001 : ok"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LOGOUT result for 1000001 : ok"));
    EXPECT_FALSE(std::filesystem::exists(AccountFile()));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    // Logged out, so sign in again to read what the server keeps.
    ASSERT_TRUE(WaitForScene("TitleScene"));
    ASSERT_TRUE(StepUntil([this] { return Shown("TapToStart"); }, "the tap prompt"));
    // The server now ties the account to "another-phone", which is why the request below names
    // that device. Asking as this device would not do after the logout.
    LoginElsewhere();
    bool done = false;
    std::optional<std::string> save;
    // The callback writes to locals captured by reference, so they have to live until the answer
    // arrives; the wait below sees to that.
    Session().ServerManager().RetrieveSave("1000001", "another-phone",
                                           [&](const protocol::SaveResponse& answer) {
                                               EXPECT_FALSE(answer.Error);
                                               if (answer.saveData) {
                                                   save = answer.saveData->SaveData;
                                               }
                                               done = true;
                                           });
    ASSERT_TRUE(StepUntil([&done] { return done; }, "the save"));
    // Tells an empty save from a missing one: if the server sent no save data, the text would be
    // "(none)" and the check would fail.
    EXPECT_EQ(save.value_or("(none)"), "") << "the next login starts a fresh game";
}

TEST_F(SessionReportTest, AScoreErrorStopsTheChainAndConfirmingStartsItAgain) {
    // Another phone holds the session: the server refuses this device's score.
    LoginElsewhere();
    GameData::Instance().SessionId = 1;
    engine::LogCapture log;
    Session().SubmitResetLogout();
    ASSERT_TRUE(WaitForHudPopup());
    const std::string text = *HudPopupText();
    EXPECT_EQ(text.rfind("Error submiting score \n Code: ", 0), 0u) << text;
    EXPECT_NE(text.find("(3004). Try checking your internet connection."), std::string::npos)
        << text;
    EXPECT_FALSE(log.Contains("SUBMIT PLAY SESSION")) << "no step after a failed one";
    // The running mark has to be cleared after a failure, or confirming the popup would be turned
    // away as a second submission.
    EXPECT_FALSE(Session().IsFinalSubmissionRunning());
    EXPECT_TRUE(std::filesystem::exists(AccountFile()));

    // This device signs in again; confirming submits the scores first, then the rest.
    bool done = false;
    // Takes the session back through a direct login with this device's identifier, leaving the
    // game on the main scene. It has to finish before the popup is confirmed, since otherwise the
    // score would be refused again with 3004.
    Session().ServerManager().Login("1000001", "demo1234", engine::Device::UniqueIdentifier(),
                                    [&done](const protocol::LoginResponse&) { done = true; });
    ASSERT_TRUE(StepUntil([&done] { return done; }, "the login"));
    ConfirmHudPopup();
    ASSERT_TRUE(WaitForSplash());
    EXPECT_FALSE(std::filesystem::exists(AccountFile()));
}

TEST_F(SessionReportTest, ADeadServerInTheFinalSubmissionKeepsEverything) {
    GameData::Instance().SessionId = 1;
    StopServer();
    Session().SubmitResetLogout();
    ASSERT_TRUE(WaitForHudPopup());
    // Compares just the start of the message, up to the code and its 0; the advice after it is
    // covered by the previous test.
    EXPECT_EQ(HudPopupText()->rfind("Error submiting score \n Code: SERVER_UNREACHABLE (0)", 0), 0u)
        << *HudPopupText();
    EXPECT_TRUE(std::filesystem::exists(AccountFile()));
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_NE(world.Scenes().GetSceneByName("MainScene"), nullptr);
}

TEST_F(SessionReportTest, AnInvalidSessionIdIsShownAndConfirmingLogsOut) {
    // The tests above submit sessions 1 and 2, and 3 is refused as invalid. Confirming here leads
    // to the logout, not to another attempt as after a score error.
    GameData::Instance().SessionId = 3;
    Session().SubmitResetLogout();
    ASSERT_TRUE(WaitForHudPopup());
    EXPECT_EQ(*HudPopupText(), "Error Invalid session, Session id: 3");
    ConfirmHudPopup();
    ASSERT_TRUE(WaitForSplash());
    EXPECT_FALSE(std::filesystem::exists(AccountFile()));
}

}  // namespace
}  // namespace game::testing
