/*
 * Drives the game's server facade against a fake server over loopback and checks both directions:
 * the path and decrypted members of what is sent, and the response object and log lines made from
 * what comes back. A call returns at once and its callback runs during a later World::Step, so the
 * tests start a call, step frames until a flag is set and then look at the results. Failures
 * arrive through the same callback, as an answer with Error set. The last tests cover lifetime: a
 * scene change drops a pending callback, and a second session component gives way to the first.
 */
#include <gtest/gtest.h>

#include "FakeGameServer.h"
#include "engine/core/Log.h"
#include "game/server/ZELServerManager.h"

namespace game {
namespace {

using namespace protocol;
using testing::FakeGameServer;

class ServerFacade : public ::testing::Test {
protected:
    void SetUp() override {
        world.Scenes().CreateScene("MainScene");
        ClientConfig config;
        config.baseUrl = server.BaseUrl();
        config.protocol = FakeGameServer::Keys();
        // Keeps the hung-server case short: the request gives up after 2 seconds, well within the
        // 10 that StepUntil allows.
        config.http.totalTimeoutSeconds = 2;
        // A fixed device id that differs from the ones passed to the calls, so a test can tell
        // which of the two ended up in a member.
        world.Service<ServerSettings>().Configure(config, "device-under-test");
        SceneObject& session = SceneObject::Create("Session");
        // Points into the session component, so it is usable only as long as that component lives.
        facade = &session.AddComponent<ZELServerManager>().ServerManager();
    }
    using SceneObject = engine::SceneObject;

    /// Steps frames until `done` or a wall-clock limit.
    void StepUntil(const bool& done, double seconds = 10) {
        // The limit is measured on the real clock, since the answer comes over a socket whatever
        // time the frames claim to take. Running out of time is not reported here, so callers
        // assert on the flag or the answer afterwards. The flag is taken by reference because the
        // callback changes it during Step.
        auto start = std::chrono::steady_clock::now();
        while (!done &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
                   seconds) {
            world.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    FakeGameServer server;  // outlives the world and its kept-alive connections
    engine::World world;
    IServerManager* facade = nullptr;
};

TEST_F(ServerFacade, LoginPostsTheEnvelopeToItsPathWithTheCredentials) {
    bool done = false;
    LoginResponse answer;
    facade->Login("1234567", "rahasia 123", "d", [&](const LoginResponse& a) {
        answer = a;
        done = true;
    });
    EXPECT_FALSE(done) << "answers come on a later frame";
    StepUntil(done);
    ASSERT_TRUE(done);
    EXPECT_FALSE(answer.Error);
    auto seen = server.Last();
    EXPECT_EQ(seen.path, "/auth/login/");
    EXPECT_EQ(seen.contentType, "application/json");
    EXPECT_EQ(seen.headerCount, 1) << "exactly one header of the client's own";
    Json body = Json::parse(seen.body);
    // On the wire there is a single member, the envelope; the credentials appear only in the
    // decrypted inner JSON below.
    ASSERT_EQ(body.size(), 1u);
    EXPECT_TRUE(body.contains("EncryptedData"));
    EXPECT_EQ(seen.inner["AuthData"]["Wemp"], "1234567");
    EXPECT_EQ(seen.inner["AuthData"]["Password"], "rahasia 123");
    // DeviceId is the argument of the call, while EncryptedDeviceId is the id given to Configure.
    EXPECT_EQ(seen.inner["DeviceId"], "d");
    EXPECT_EQ(seen.inner["EncryptedDeviceId"], "device-under-test");
    EXPECT_EQ(seen.inner["Platform"], 2);
}

TEST_F(ServerFacade, EachOperationSendsItsMembersToItsPath) {
    struct Case {
        const char* name;
        std::function<void(IServerManager&, bool&)> call;
        std::string path;
        std::function<void(const Json&)> check;
    };
    // Logout takes no device id, yet its member must be present and null: at() throws on a missing
    // one. The generic callbacks take auto& because the operations do not share one response type.
    const Case cases[] = {
        {"logout", [](IServerManager& f, bool& d) { f.Logout("w", [&d](auto&) { d = true; }); },
         "/auth/logout/", [](const Json& j) { EXPECT_TRUE(j.at("DeviceId").is_null()); }},
        {"validate device",
         [](IServerManager& f, bool& d) {
             f.ValidateDevice("w", "dev-7", [&d](auto&) { d = true; });
         },
         "/Auth/ValidateDeviceId",
         [](const Json& j) {
             EXPECT_EQ(j.at("DeviceId"), "dev-7");
             EXPECT_EQ(j.at("Wemp"), "w");
         }},
        {"submit score",
         [](IServerManager& f, bool& d) {
             // The numbers all differ, so two arguments swapped on the way to their members would
             // show up.
             f.SubmitScore("w", 3, 1, 10, 20, 30, 40, 50, "d", [&d](auto&) { d = true; });
         },
         "/score/submitscore/",
         [](const Json& j) {
             const Json& s = j.at("NewScore");
             EXPECT_EQ(s.at("EventId"), 3);
             EXPECT_EQ(s.at("SessionId"), 1);
             EXPECT_EQ(s.at("KPoint"), 10);
             EXPECT_EQ(s.at("LPoint"), 20);
             EXPECT_EQ(s.at("MPoint"), 30);
             EXPECT_EQ(s.at("PPoint"), 40);
             EXPECT_EQ(s.at("RPoint"), 50);
         }},
        {"submit play session",
         [](IServerManager& f, bool& d) {
             f.SubmitPlaySession("w", 3, 2, 3600, 1200, "d", [&d](auto&) { d = true; });
         },
         "/PlaySession/SubmitPlaySession",
         [](const Json& j) {
             const Json& s = j.at("NewPlaySession");
             // Checked apart from the value, because a number sent as 3600.0 would also compare
             // equal to 3600.
             EXPECT_TRUE(s.at("DurationInSeconds").is_number_integer());
             EXPECT_EQ(s.at("DurationInSeconds"), 3600);
             EXPECT_EQ(s.at("AverageDurationInSeconds"), 1200);
         }},
        {"submit save",
         [](IServerManager& f, bool& d) {
             f.SubmitSave("w", "{\"Nama\":\"Dewi Ayu – café\"}", "d", [&d](auto&) { d = true; });
         },
         "/save/submitsave/",
         [](const Json& j) {
             EXPECT_EQ(j.at("NewSave").at("SaveData"), "{\"Nama\":\"Dewi Ayu – café\"}")
                 << "text outside ASCII arrives whole";
         }},
        {"retrieve save",
         [](IServerManager& f, bool& d) { f.RetrieveSave("w", "d", [&d](auto&) { d = true; }); },
         "/save/findsavebyusername/", [](const Json& j) { EXPECT_EQ(j.at("Wemp"), "w"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = false;
        c.call(*facade, done);
        // Waiting for the answer before the next case starts makes Last() below return this case's
        // request.
        StepUntil(done);
        ASSERT_TRUE(done);
        auto seen = server.Last();
        EXPECT_EQ(seen.path, c.path);
        // Stops here if the envelope did not open; the checks call at(), which throws on a null
        // value.
        ASSERT_TRUE(seen.inner.is_object());
        // One colon in the raw body means one name with one value. The inner JSON has several, so
        // any part of it sent in plain text would raise the count.
        EXPECT_EQ(std::count(seen.body.begin(), seen.body.end(), ':'), 1);
        c.check(seen.inner);
    }
}

TEST_F(ServerFacade, ErrorAnswerIsPassedOnAndLogged) {
    // The HTTP status is 200, so the failure is known only from the Error member in the body.
    server.answers["/auth/login/"] = {
        200,
        R"({"Error":{"Code":"3002","Id":"E1","Target":null,"details":[]},"Message":"login failed"})"};
    engine::LogCapture log;
    bool done = false;
    LoginResponse answer;
    facade->Login("1234567", "x", "d", [&](const LoginResponse& a) {
        answer = a;
        done = true;
    });
    StepUntil(done);
    ASSERT_TRUE(answer.Error);
    EXPECT_EQ(answer.Error->Code, "3002");
    // The log line puts the Id before the Code: "E1, 3002".
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "LOGIN result for 1234567 : login failed, errorCode - E1, 3002"));
}

TEST_F(ServerFacade, TheLogShowsTheOutcomeAndOnlyTheDebugLogABodyAndThatCut) {
    // Raw strings keep the backslashes, so this is already escaped for use inside another JSON
    // string. "Coins" stands at the start and "profil-pemain" after 4000 filler characters: a cut
    // body may still show the first but not the second.
    const std::string save = R"({\"Coins\":250,\"Padding\":\")" + std::string(4000, 'p') +
                             R"(\",\"Secret\":\"profil-pemain\"})";
    const std::string body =
        R"({"Error":null,"Message":"ok","saveData":{"Wemp":"1234567","SaveData":")" + save +
        R"("}})";
    server.answers["/save/findsavebyusername/"] = {200, body};
    engine::LogCapture log;
    bool done = false;
    SaveResponse answer;
    facade->RetrieveSave("1234567", "d", [&](const SaveResponse& a) {
        answer = a;
        done = true;
    });
    StepUntil(done);
    ASSERT_TRUE(answer.saveData);
    // The caller gets the whole save; only the log is cut.
    EXPECT_NE(answer.saveData->SaveData->find("profil-pemain"), std::string::npos);
    // The size is that of the raw body, with its escapes, and not of the decoded save.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "HttpRequest OK: HTTP 200, " +
                                                         std::to_string(body.size()) + " bytes"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, R"(HttpRequest OK: {"Error":null)"));
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("profil-pemain"), std::string::npos) << entry.text;
        EXPECT_LT(entry.text.size(), 400u) << "a body is cut";
        // Above debug level neither body may appear: "Coins" would give away the answer and
        // "EncryptedData" the request.
        if (entry.level != engine::LogLevel::Debug) {
            EXPECT_EQ(entry.text.find("Coins"), std::string::npos) << entry.text;
            EXPECT_EQ(entry.text.find("EncryptedData"), std::string::npos) << entry.text;
        }
    }
}

TEST_F(ServerFacade, AnswerMembersMatchWithoutRegardToCase) {
    // The first letters differ in case from the C++ members IsDeviceValid and Message, which must
    // be filled even so.
    server.answers["/Auth/ValidateDeviceId"] = {200, R"({"isDeviceValid":true,"message":"fine"})"};
    engine::LogCapture log;
    bool done = false;
    DeviceValidationResponse answer;
    facade->ValidateDevice("w", "d", [&](const DeviceValidationResponse& a) {
        answer = a;
        done = true;
    });
    StepUntil(done);
    EXPECT_TRUE(answer.IsDeviceValid);
    EXPECT_EQ(answer.Message, "fine");
    // The text is matched to the letter, including its odd capitals and double space. This outcome
    // is logged as a warning although the device is valid.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DEVICE VAlIDATE  result for w : fine"));
}

TEST_F(ServerFacade, TransportFailuresGiveAFailedAnswerThatSaysSo) {
    struct Case {
        const char* name;
        FakeGameServer::Answer answer;
        std::string code, id;
    };
    // Code is the HTTP status as text, or "0" when none arrived. Id tells the two kinds of failure
    // apart: a 500 counts as SERVER_UNREACHABLE even with a well-formed JSON body, while a 200
    // whose body cannot be read gives BAD_ANSWER. The hung request ends by the client's timeout,
    // and its handler is let go when the fixture is torn down.
    const Case cases[] = {
        {"status 500", {500, R"({"Message":"boom"})"}, "500", "SERVER_UNREACHABLE"},
        {"not json", {200, "<html>proxy error</html>"}, "200", "BAD_ANSWER"},
        {"empty body", {200, ""}, "200", "BAD_ANSWER"},
        {"hung server", {200, "{}", true}, "0", "SERVER_UNREACHABLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.answers["/auth/login/"] = c.answer;
        bool done = false;
        LoginResponse answer;
        facade->Login("w", "p", "d", [&](const LoginResponse& a) {
            answer = a;
            done = true;
        });
        StepUntil(done);
        ASSERT_TRUE(done) << "the caller is never left waiting";
        ASSERT_TRUE(answer.Error);
        EXPECT_EQ(answer.Error->Code, c.code);
        EXPECT_EQ(answer.Error->Id, c.id);
        EXPECT_FALSE(answer.userData);
    }
}

TEST_F(ServerFacade, ServerDownOrNoConfigurationGiveAFailedAnswer) {
    bool done = false;
    LoginResponse answer;
    ClientConfig down;
    // Port 1 on loopback normally has no listener, so the connection fails without waiting for a
    // timeout.
    down.baseUrl = "http://127.0.0.1:1";
    down.protocol = FakeGameServer::Keys();
    // The facade already exists at this point, so it must pick up settings that change after its
    // creation.
    world.Service<ServerSettings>().Configure(down, "d");
    facade->Login("w", "p", "d", [&](const LoginResponse& a) {
        answer = a;
        done = true;
    });
    StepUntil(done);
    ASSERT_TRUE(answer.Error);
    EXPECT_EQ(answer.Error->Id, "SERVER_UNREACHABLE");
    EXPECT_FALSE(answer.userData);

    engine::World fresh;  // a world that was never configured
    fresh.Scenes().CreateScene("MainScene");
    auto& other = engine::SceneObject::Create("S").AddComponent<ZELServerManager>();
    // Both done and answer are reused from the first half; without this reset the checks below
    // would pass on the old result.
    done = false;
    other.ServerManager().Logout("w", [&](const LoginResponse& a) {
        answer = a;
        done = true;
    });
    // Even a failure that needs no network must not call back from inside Logout.
    EXPECT_FALSE(done);
    // With nothing configured there is no request to wait for, so two frames are enough and no
    // real time has to pass.
    fresh.Step(0.016f);
    fresh.Step(0.016f);
    ASSERT_TRUE(done);
    ASSERT_TRUE(answer.Error);
    EXPECT_NE(answer.Message->find("no client configuration"), std::string::npos);
}

TEST_F(ServerFacade, SceneChangeBeforeTheAnswerDropsTheCallback) {
    engine::CodeSceneSource* source = new engine::CodeSceneSource();
    source->Add("TitleScene", [](engine::Scene&) {});
    // The scene source list takes ownership; the raw pointer exists only so that Add could be
    // called first.
    world.Scenes().AddSource(std::unique_ptr<engine::SceneSource>(source));
    // The answer is held back, so the scene change is sure to come before it.
    server.answers["/auth/logout/"] = {200, "{}", true};
    bool called = false;
    facade->Logout("w", [&](const LoginResponse&) { called = true; });
    world.Scenes().LoadSceneAsync("TitleScene");
    // Frames for the asynchronous load to finish while the request is still pending.
    for (int i = 0; i < 10; ++i) {
        world.Step(0.016f);
    }
    // Releases the held answer without stopping the server, so it really is sent and has the
    // chance to reach a callback that should be gone.
    server.stopping = true;
    // At least 150 ms of real time for the answer to arrive; checking at once would prove nothing.
    for (int i = 0; i < 30; ++i) {
        world.Step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(called);
    // The object that carries the request must go away with the old scene.
    EXPECT_EQ(world.FindObject("HttpWorker"), nullptr);
}

TEST_F(ServerFacade, SecondSessionComponentDestroysItselfAndTheFirstStays) {
    ZELServerManager* first = ZELServerManager::Instance();
    ASSERT_NE(first, nullptr);
    SceneObject::Create("Another").AddComponent<ZELServerManager>();
    // Gives the second component a frame in which to remove itself. Its whole object goes, not
    // just the component, as the lookup by name shows.
    world.Step(0.016f);
    EXPECT_EQ(ZELServerManager::Instance(), first);
    EXPECT_EQ(world.FindObject("Another"), nullptr);
}

}  // namespace
}  // namespace game
