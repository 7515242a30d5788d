/*
 * Drives a running server over HTTP with GameClient and checks the answers in the game's own
 * message types. A request is stamped with a request id and checksum, encrypted into an envelope
 * and posted; the tests spoil one of those layers at a time and expect the code that belongs to
 * it. A refusal shows up in the Error member, so ErrorCode gives an empty string for success.
 * Device rules depend on a login having come first, which is why most tests add accounts and log
 * in before the step they examine. Stored effects are read back through LoadSave or straight from
 * the server's store.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace gameserver::test {
namespace {

using proto::MessageHelper;

// Adds nothing to ServerFixture; it gives this suite a name of its own, and the store backend
// comes in as the test parameter.
class ProtocolTest : public ServerFixture {};

// Walks one account through a whole game in the order a client would: validate, login, save,
// scores, play session, emptied save, logout. The device check is made before login, after login
// and after logout, so the binding is seen to appear and to go away.
TEST_P(ProtocolTest, AGameRunsFromLoginThroughSavesAndScoresToLogout) {
    AddAccounts({Account("1234567", "kata-sandi")});
    // Event 7 is added as active, which is what makes the login below answer with eventId 7.
    ASSERT_TRUE(server_->Store().Write([](store::Transaction& transaction) {
        return transaction.AddEvent(store::Event{7, "Batch 7", true, 0}).ToStatus();
    }));
    GameClient game = Client("device-a");

    EXPECT_FALSE(game.Validate("1234567").IsDeviceValid);
    const proto::LoginResponse login = game.Login("1234567", "kata-sandi");
    ASSERT_EQ(ErrorCode(login), "") << login.Message.value_or("");
    // The expected user comes from ServerFixture::Account: the name is "Pegawai " plus the
    // employee number, and the stored "female" reaches the game as "F".
    EXPECT_EQ(login.userData, (proto::User{"1234567", "Pegawai 1234567", "F", "BR01", "DV02"}));
    EXPECT_EQ(login.eventId, 7);
    EXPECT_TRUE(game.Validate("1234567").IsDeviceValid);

    // Before the first save the server's copy is the empty text, which restores nothing.
    EXPECT_EQ(game.LoadSave("1234567").saveData->SaveData, "");
    // Quotes and non-ASCII characters pass through two layers of JSON and the encryption here, so
    // a fault in escaping or encoding would change the text that LoadSave returns.
    const std::string save = R"({"PlayerId":"1234567","Coins":120,"Name":"café ’ok’"})";
    EXPECT_EQ(ErrorCode(game.SubmitSave("1234567", save)), "");
    EXPECT_EQ(game.LoadSave("1234567").saveData, (proto::Save{"1234567", save}));

    // Employee, event 7 and session 1, followed by the five category points.
    const proto::Score score{"1234567", 7, 1, 10, 20, 30, 40, 50};
    const proto::ScoreResponse scored = game.SubmitScore(score);
    EXPECT_EQ(ErrorCode(scored), "");
    EXPECT_EQ(scored.scoreData, score);
    // A second score for the same event and session. Both stay in the history, so the count below
    // is 2, while the result row shows the later points, 11 to 51, and not 10 to 50.
    EXPECT_EQ(ErrorCode(game.SubmitScore(proto::Score{"1234567", 7, 1, 11, 21, 31, 41, 51})), "");
    const proto::PlaySession session{"1234567", 7, 1, 3600, 514};
    EXPECT_EQ(game.SubmitPlaySession(session).playSessionData, session);

    // The final submission empties the server's save before logging out.
    EXPECT_EQ(ErrorCode(game.SubmitSave("1234567", "")), "");
    EXPECT_EQ(game.LoadSave("1234567").saveData->SaveData, "");
    EXPECT_EQ(ErrorCode(game.Logout("1234567")), "");
    EXPECT_FALSE(game.Validate("1234567").IsDeviceValid);
    // The same save was accepted earlier; it is refused now because logout removed the device's
    // binding.
    EXPECT_EQ(ErrorCode(game.SubmitSave("1234567", save)), "3004");

    std::int64_t scores = 0;
    std::vector<store::SessionResult> results;
    // The values are kept in locals outside the callback, so the expectations run after the read
    // has ended.
    ASSERT_TRUE(server_->Store().Read([&](store::Transaction& transaction) -> Status {
        scores = transaction.ScoreHistoryCount("1234567").Value();
        results = transaction.Results().Value();
        return {};
    }));
    EXPECT_EQ(scores, 2);
    // An assertion that stops the test, because the lines below index the first row and would read
    // past the end of an empty vector.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Points, (store::CategoryPoints{11, 21, 31, 41, 51}));
    EXPECT_EQ(results[0].DurationSeconds, 3600);
    EXPECT_EQ(results[0].AverageDurationSeconds, 514);
}

// Looks at the raw JSON instead of the decoded type, since the spelling of the members, the code
// being a string and details being an empty array are part of what the game reads.
TEST_P(ProtocolTest, ErrorAnswersCarryTheErrorRecordTheGameReads) {
    GameClient game = Client("device-a");
    const HttpAnswer answer = game.Post(ServerApiUrl::SubmitSave, "not an envelope");
    // A refused request is still HTTP 200; the failure is told by the Error record in the body
    // alone.
    EXPECT_EQ(answer.Status, 200);
    const auto json = nlohmann::json::parse(answer.Body);
    EXPECT_EQ(json["Error"]["Code"], "1005");
    EXPECT_EQ(json["Error"]["Id"], "FAIL_TO_DECRYPT_MESSAGE");
    // Only the presence of the member is required here, whatever its value.
    EXPECT_TRUE(json["Error"].contains("Target"));
    EXPECT_EQ(json["Error"]["details"], nlohmann::json::array());
    EXPECT_TRUE(json["Message"].is_string());
    // And the game's own decoder sees a failed answer.
    auto decoded = proto::JsonUtility::Decode<proto::SaveResponse>(answer.Body);
    // Decoding must succeed even for a refusal: the result holds a response, and the failure sits
    // in its Error member.
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->Error.has_value());
}

// Sends bodies that fail at different depths, from text that is not JSON to a well sealed envelope
// with the wrong content, and requires the same bytes back for each. A sender then cannot learn
// from the answer which step turned the request down.
TEST_P(ProtocolTest, UnreadableRequestsAllGetOneIdenticalAnswer) {
    GameClient game = Client("device-a");
    // This body is not posted itself; its envelope text is the raw material for the cut-down cases
    // below.
    const std::string good = game.Seal(game.SaveMessage("1234567", "save"));
    const std::string envelope = nlohmann::json::parse(good)["EncryptedData"];

    // A copy of the right settings with one key changed, so the key is the only thing that sets
    // the stranger's requests apart from the game's.
    proto::Config wrongKey = config_.Protocol();
    wrongKey.EncryptionKey = "ZYXWVUTSRQPONMLKJIHGFEDCBA987654";
    GameClient stranger("127.0.0.1", server_->Port(), wrongKey, "device-a");

    // Seals arbitrary text with the right key. Decryption then succeeds and the request fails at
    // the later step, where the plaintext is read as a message.
    auto sealText = [&](std::string_view plaintext) {
        auto sealed = MessageHelper::SealEnvelope(plaintext, config_.Protocol());
        return proto::JsonUtility::Encode(sealed.Value()).Value();
    };
    // The truncated case loses its last 20 characters. The cut-off block keeps the end but drops
    // the 24 characters before the last 16: of 200 characters, 0 to 159 and 184 to 199 remain, 176
    // in all.
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"garbage", "hello there"},
        {"empty body", ""},
        {"no envelope member", R"({"Data":"x"})"},
        {"envelope not a string", R"({"EncryptedData":12})"},
        {"too short", R"({"EncryptedData":"abc"})"},
        {"bad Base64", R"({"EncryptedData":"!!!!notbase64!!!!1234567890abcdef"})"},
        {"wrong key", stranger.Seal(stranger.SaveMessage("1234567", "save"))},
        {"truncated", R"({"EncryptedData":")" + envelope.substr(0, envelope.size() - 20) + "\"}"},
        {"a block cut off", R"({"EncryptedData":")" + envelope.substr(0, envelope.size() - 40) +
                                envelope.substr(envelope.size() - 16) + "\"}"},
        {"plaintext not JSON", sealText("this is not json")},
        {"JSON of the wrong shape", sealText(R"({"Platform":"two","NewSave":5})")},
        {"JSON null", sealText("null")},
    };
    std::string first;
    for (const auto& [name, body] : bodies) {
        const HttpAnswer answer = game.Post(ServerApiUrl::SubmitSave, body);
        EXPECT_EQ(answer.Status, 200) << name;
        EXPECT_NE(answer.Body.find(R"("Code":"1005")"), std::string::npos) << name << answer.Body;
        // The first answer becomes the reference. The whole body is compared with it, so a
        // differing message text would fail as surely as a differing code.
        if (first.empty()) {
            first = answer.Body;
        }
        EXPECT_EQ(answer.Body, first) << name;
    }
}

// Real clients may write the same JSON in different ways. The envelope must be found whatever the
// white space, letter case, escapes or extra members around it.
TEST_P(ProtocolTest, EnvelopesAreReadInAnyJsonSpelling) {
    AddAccounts({Account("1234567")});
    GameClient game = Client("device-a");
    ASSERT_EQ(ErrorCode(game.Login("1234567", "rahasia-1")), "");
    // Seals a new message for each spelling. Reusing one sealed body would repeat its request id,
    // and the second spelling would be refused as a replay with 1003.
    const auto respell = [&](const std::function<std::string(const std::string&)>& spell) {
        const std::string body = game.Seal(game.SaveMessage("1234567", "save"));
        return spell(nlohmann::json::parse(body)["EncryptedData"].get<std::string>());
    };
    const std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>>
        spellings = {
            {"as the game writes it",
             [](const std::string& text) { return R"({"EncryptedData":")" + text + "\"}"; }},
            {"with white space",
             [](const std::string& text) {
                 return " {\n  \"EncryptedData\" :\t\"" + text + "\"\r\n}\n";
             }},
            {"in lower case",
             [](const std::string& text) { return R"({"encrypteddata":")" + text + "\"}"; }},
            {"with escapes",
             [](const std::string& text) {
                 // Room for a backslash, the letter u, four hex digits and the terminating zero:
                 // seven of the eight bytes for an ASCII character.
                 char first[8];
                 std::snprintf(first, sizeof first, "\\u%04x", text[0]);
                 std::string escaped = first + text.substr(1);
                 // Puts a backslash before each slash, which JSON allows. After the insertion the
                 // slash has moved to at + 1, so the search goes on at at + 2: in "a/b" the slash
                 // at 1 moves to 2 and the search resumes at 3. Resuming any earlier would find
                 // the same slash again and never end.
                 for (std::size_t at = escaped.find('/'); at != std::string::npos;
                      at = escaped.find('/', at + 2)) {
                     escaped.insert(at, "\\");
                 }
                 return R"({"EncryptedData":")" + escaped + "\"}";
             }},
            {"with an unknown member",
             [](const std::string& text) {
                 return R"({"Extra":1,"EncryptedData":")" + text + "\"}";
             }},
        };
    for (const auto& [name, spell] : spellings) {
        const auto answer =
            game.Call<proto::SaveResponse>(ServerApiUrl::SubmitSave, respell(spell));
        EXPECT_EQ(ErrorCode(answer), "") << name;
    }
}

// A stamp built by hand, as a client with other clocks, versions or keys would send it.
struct StampCase {
    std::string Name;
    // Gets the message, the stamping settings and the request id by reference and changes what its
    // case is about, before the stamp is made from them.
    std::function<void(proto::SaveMessage&, proto::Config&, std::string&)> Spoil;
    // The expected error code; empty when the request must be accepted.
    std::string Code;
};

// Makes the stamp by hand so that version, checksum key and request id can be wrong one at a time.
// The last case is an old but acceptable id, which shows that the refusals come from the spoiled
// part and not from building the stamp by hand.
TEST_P(ProtocolTest, BadStampsAreRefusedWithTheirCode) {
    AddAccounts({Account("1234567")});
    GameClient game = Client("device-a");
    ASSERT_EQ(ErrorCode(game.Login("1234567", "rahasia-1")), "");
    using proto::DateTime;
    // A request id for a moment the given number of seconds from now; negative values lie in the
    // past. An id 200 seconds old is accepted below and one 301 seconds old is refused.
    const auto idAt = [](std::int64_t offsetSeconds) {
        return MessageHelper::MakeRequestId(
            DateTime{DateTime::Now().Ticks + offsetSeconds * DateTime::TicksPerSecond}, 1, 2, 3);
    };
    const std::vector<StampCase> cases = {
        {"unknown version", [](auto&, auto& config, auto&) { config.SDKVersion = 0.02f; }, "1001"},
        {"checksum of another key",
         [](auto&, auto& config, auto&) { config.SecretKey = "0123456789abcdef0123456789abcdef"; },
         "1002"},
        {"request id too old", [&](auto&, auto&, auto& id) { id = idAt(-301); }, "1003"},
        // A few seconds past the window: the id keeps whole seconds, and under load the request
        // can take a second to reach the server, which brings a future id closer.
        {"request id from the future", [&](auto&, auto&, auto& id) { id = idAt(305); }, "1003"},
        {"request id not a time",
         [](auto&, auto&, auto& id) { id = "20241345093015-00042-00007-00315"; }, "1003"},
        {"request id number 0",
         [&](auto&, auto&, auto& id) { id = idAt(0).substr(0, 15) + "00000-00001-00001"; }, "1003"},
        {"request id of the wrong shape", [](auto&, auto&, auto& id) { id = "hello"; }, "1003"},
        {"request id within the window", [&](auto&, auto&, auto& id) { id = idAt(-200); }, ""},
    };
    for (const StampCase& stamp : cases) {
        proto::SaveMessage message = game.SaveMessage("1234567", "save");
        proto::Config config = config_.Protocol();
        std::string requestId = idAt(0);
        // Fourteen time digits and a dash fill positions 0 to 14, so the first number starts at 15
        // and is five digits long. It becomes 10000 plus the case's index, 10000 for the first and
        // 10007 for the eighth, because ids made within one second would otherwise be equal and
        // refused as replays. The index is worked out from the element's address, so the loop must
        // go by reference.
        requestId.replace(15, 5, std::to_string(10000 + static_cast<int>(&stamp - cases.data())));
        // Must come before WrapMessage, which builds the stamp from these three values; a later
        // change would leave the stamp good.
        stamp.Spoil(message, config, requestId);
        ASSERT_TRUE(MessageHelper::WrapMessage(message, game.DeviceId, requestId, config));
        // The envelope itself is always sealed with the right key.
        proto::Config envelopeConfig = config_.Protocol();
        // Uses fresh settings instead of the spoiled ones. An envelope that could not be opened
        // would be answered with 1005 before the stamp was looked at.
        auto envelope = MessageHelper::EncryptMessage(message, envelopeConfig);
        auto answer = game.Call<proto::SaveResponse>(
            ServerApiUrl::SubmitSave, proto::JsonUtility::Encode(envelope.Value()).Value());
        EXPECT_EQ(ErrorCode(answer), stamp.Code) << stamp.Name;
    }
}

// Changes the checksum after stamping and before encryption, so the envelope opens normally and
// the checksum comparison is what refuses the request.
TEST_P(ProtocolTest, AnAlteredChecksumIsRefused) {
    AddAccounts({Account("1234567")});
    GameClient game = Client("device-a");
    ASSERT_EQ(ErrorCode(game.Login("1234567", "rahasia-1")), "");
    proto::SaveMessage message = game.SaveMessage("1234567", "save");
    ASSERT_TRUE(MessageHelper::WrapMessage(message, game.DeviceId, config_.Protocol()));
    std::string& checksum = *message.Checksum;
    // Picks a character that differs from the one there: "a" becomes "b" and anything else becomes
    // "a". Writing a fixed character would leave the checksum valid whenever it already stood
    // there.
    checksum[5] = checksum[5] == 'a' ? 'b' : 'a';
    auto envelope = MessageHelper::EncryptMessage(message, config_.Protocol());
    auto answer = game.Call<proto::SaveResponse>(
        ServerApiUrl::SubmitSave, proto::JsonUtility::Encode(envelope.Value()).Value());
    EXPECT_EQ(ErrorCode(answer), "1002");
    EXPECT_EQ(answer.Error->Id, "INVALID_CHECKSUM");
}

TEST_P(ProtocolTest, AReplayedRequestIsRefusedAndChangesNothing) {
    AddAccounts({Account("1234567")});
    GameClient game = Client("device-a");
    ASSERT_EQ(ErrorCode(game.Login("1234567", "rahasia-1")), "");
    // Sealed once and kept as text, so that posting it again repeats the request id, checksum and
    // envelope exactly.
    const std::string first = game.Seal(game.SaveMessage("1234567", "first"));
    EXPECT_EQ(ErrorCode(game.Call<proto::SaveResponse>(ServerApiUrl::SubmitSave, first)), "");
    // The save in between makes a replay visible: had the repeated request taken effect, the load
    // below would return "first" again.
    EXPECT_EQ(ErrorCode(game.SubmitSave("1234567", "second")), "");
    const auto replayed = game.Call<proto::SaveResponse>(ServerApiUrl::SubmitSave, first);
    EXPECT_EQ(ErrorCode(replayed), "1003");
    EXPECT_EQ(game.LoadSave("1234567").saveData->SaveData, "second");
    // The same request id on another endpoint is a replay too.
    const std::string login = game.Seal(game.LoginMessage("1234567", "rahasia-1"));
    EXPECT_EQ(ErrorCode(game.Call<proto::LoginResponse>(ServerApiUrl::Login, login)), "");
    EXPECT_EQ(ErrorCode(game.Call<proto::LoginResponse>(ServerApiUrl::Login, login)), "1003");
}

// Runs a second server on the same store and shows that neither the used request ids nor the
// device bindings live in one server's memory.
TEST_P(ProtocolTest, ServersSharingAStoreShareRequestIdsAndDeviceBindings) {
    AddAccounts({Account("1234567")});
    // The same settings serve for both servers because the port in them is 0, which lets each get
    // a free port of its own. The second server logs to a separate sink.
    auto second = Server::Start(
        config_,
        ServerOptions{std::make_shared<spdlog::logger>("second", std::make_shared<CaptureSink>()),
                      OpenStore});
    ASSERT_TRUE(second) << second.Message();
    GameClient first = Client("device-a");
    // Has the same device id as the first client, so the login made through the first server is
    // enough for it to be valid here.
    GameClient other("127.0.0.1", second.Value()->Port(), config_.Protocol(), "device-a");
    ASSERT_EQ(ErrorCode(first.Login("1234567", "rahasia-1")), "");
    EXPECT_TRUE(other.Validate("1234567").IsDeviceValid);
    const std::string save = first.Seal(first.SaveMessage("1234567", "once"));
    EXPECT_EQ(ErrorCode(first.Call<proto::SaveResponse>(ServerApiUrl::SubmitSave, save)), "");
    // The first server has already accepted this body, so the second must refuse its request id
    // even though it has not seen it itself.
    EXPECT_EQ(ErrorCode(other.Call<proto::SaveResponse>(ServerApiUrl::SubmitSave, save)), "1003");
    EXPECT_EQ(other.LoadSave("1234567").saveData->SaveData, "once");
}

struct MissingCase {
    std::string Name;
    std::string_view Path;
    // Builds the sealed body when its case runs, using the client that is going to post it.
    std::function<std::string(GameClient&)> Body;
    // The dotted path of the missing member, as the answer's error record is expected to name it.
    std::string Target;
};

// Requests that are sealed and stamped correctly but lack one thing their endpoint needs. Most
// start from a complete message and reset a single member, so the reported target can have only
// one cause.
TEST_P(ProtocolTest, RequestsWithoutTheMembersTheirEndpointNeedsAreRefused) {
    AddAccounts({Account("1234567")});
    GameClient game = Client("device-a");
    ASSERT_EQ(ErrorCode(game.Login("1234567", "rahasia-1")), "");
    const std::vector<MissingCase> cases = {
        {"login without credentials", ServerApiUrl::Login,
         [](GameClient& c) {
             proto::LoginMessage m = c.LoginMessage("1234567", "rahasia-1");
             m.AuthData.reset();
             return c.Seal(m);
         },
         "AuthData"},
        {"login without a password", ServerApiUrl::Login,
         [](GameClient& c) { return c.Seal(c.LoginMessage("1234567", "")); }, "AuthData.Password"},
        {"login without a device", ServerApiUrl::Login,
         [](GameClient& c) {
             proto::LoginMessage m = c.LoginMessage("1234567", "rahasia-1");
             m.DeviceId.reset();
             return c.Seal(m);
         },
         "DeviceId"},
        {"save without a save", ServerApiUrl::SubmitSave,
         [](GameClient& c) {
             proto::SaveMessage m = c.SaveMessage("1234567", "x");
             m.NewSave.reset();
             return c.Seal(m);
         },
         "NewSave"},
        {"save with a null text", ServerApiUrl::SubmitSave,
         [](GameClient& c) {
             // Null is refused here, while the empty text is a proper save that the first test
             // submits to clear the server's copy.
             proto::SaveMessage m = c.SaveMessage("1234567", "x");
             m.NewSave->SaveData.reset();
             return c.Seal(m);
         },
         "NewSave.SaveData"},
        {"load without a device", ServerApiUrl::LoadSave,
         [](GameClient& c) {
             proto::WempMessage m;
             m.Wemp = "1234567";
             return c.Seal(m);
         },
         "DeviceId"},
        {"validation without an employee", ServerApiUrl::ValidateDeviceId,
         [](GameClient& c) {
             proto::DeviceValidationMessage m;
             m.DeviceId = c.DeviceId;
             return c.Seal(m);
         },
         "Wemp"},
        {"score without a score", ServerApiUrl::SubmitScore,
         [](GameClient& c) {
             proto::ScoreMessage m;
             m.DeviceId = c.DeviceId;
             return c.Seal(m);
         },
         "NewScore"},
        {"play session without an employee", ServerApiUrl::SubmitPlaySession,
         [](GameClient& c) {
             proto::PlaySessionMessage m;
             // The play session is present but default-built, so the error has to point inside it,
             // at NewPlaySession.Wemp, and not at NewPlaySession.
             m.NewPlaySession = proto::PlaySession{};
             m.DeviceId = c.DeviceId;
             return c.Seal(m);
         },
         "NewPlaySession.Wemp"},
        {"logout without an employee", ServerApiUrl::Logout,
         [](GameClient& c) { return c.Seal(proto::WempMessage{}); }, "Wemp"},
    };
    for (const MissingCase& missing : cases) {
        // BasicResponse is enough for every path in the table, since only the error record is
        // looked at.
        const auto answer = game.Call<proto::BasicResponse>(missing.Path, missing.Body(game));
        EXPECT_EQ(ErrorCode(answer), "1000") << missing.Name;
        // The empty Error stands in when the answer has none, so an accepted request fails the
        // comparison instead of reading an empty optional.
        EXPECT_EQ(answer.Error.value_or(proto::Error{}).Target, missing.Target) << missing.Name;
    }
}

// Follows one account from a phone to a tablet. The older device must lose its rights at once,
// without being able to disturb the save or the binding of the newer one.
TEST_P(ProtocolTest, OnlyTheDeviceOfTheLatestLoginActsForTheAccount) {
    AddAccounts({Account("1111111"), Account("2222222")});
    GameClient phone = Client("phone");
    GameClient tablet = Client("tablet");
    ASSERT_EQ(ErrorCode(phone.Login("1111111", "rahasia-1")), "");
    EXPECT_EQ(ErrorCode(phone.SubmitSave("1111111", "from the phone")), "");

    // A login on a new device replaces the binding.
    ASSERT_EQ(ErrorCode(tablet.Login("1111111", "rahasia-1")), "");
    EXPECT_FALSE(phone.Validate("1111111").IsDeviceValid);
    EXPECT_TRUE(tablet.Validate("1111111").IsDeviceValid);
    // The braces make the five calls run from left to right before the loop body starts. Logout
    // comes last, and like the others it must be refused without effect, which the tablet's
    // validation and load then confirm.
    for (const std::string& code :
         {ErrorCode(phone.SubmitSave("1111111", "late phone save")),
          ErrorCode(phone.LoadSave("1111111")),
          ErrorCode(phone.SubmitScore(proto::Score{"1111111", 1, 1, 1, 1, 1, 1, 1})),
          ErrorCode(phone.SubmitPlaySession(proto::PlaySession{"1111111", 1, 1, 5, 5})),
          ErrorCode(phone.Logout("1111111"))}) {
        EXPECT_EQ(code, "3004");
    }
    EXPECT_TRUE(tablet.Validate("1111111").IsDeviceValid) << "the phone signed the tablet out";
    EXPECT_EQ(tablet.LoadSave("1111111").saveData->SaveData, "from the phone");

    // A device bound to one account cannot act for another.
    ASSERT_EQ(ErrorCode(phone.Login("2222222", "rahasia-1")), "");
    // The phone is now validly bound, but to 2222222; having some binding does not let it act for
    // 1111111.
    EXPECT_EQ(ErrorCode(phone.SubmitSave("1111111", "not yours")), "3004");
    // No such account was added. The code is the same 3004 as for a real account bound elsewhere,
    // so it does not tell the two apart.
    EXPECT_EQ(ErrorCode(phone.SubmitSave("9999999", "nobody's")), "3004");

    // Logging out twice succeeds: the first answer may have been lost.
    EXPECT_EQ(ErrorCode(tablet.Logout("1111111")), "");
    EXPECT_EQ(ErrorCode(tablet.Logout("1111111")), "");
    EXPECT_EQ(ErrorCode(tablet.SubmitSave("1111111", "after logout")), "3004");
}

// Makes the server handle a wrong password, a right one, a save and an unreadable body, then
// searches everything it logged, debug messages included, for the secrets involved.
TEST_P(ProtocolTest, TheLogHoldsNoKeysPasswordsOrSaves) {
    AddAccounts({Account("1234567", "sandi-yang-benar")});
    GameClient game = Client("device-a");
    EXPECT_EQ(ErrorCode(game.Login("1234567", "sandi-yang-salah")), "3002");
    EXPECT_EQ(ErrorCode(game.Login("1234567", "sandi-yang-benar")), "");
    EXPECT_EQ(ErrorCode(game.SubmitSave("1234567", "isi-simpanan-rahasia")), "");
    game.Post(ServerApiUrl::Login, "garbage");
    // Shuts the server down before the log is read, so that nothing is still being handled. The
    // fixture keeps the log itself, and the second stop in TearDown finds nothing left to do.
    StopServer();
    const std::string log = LogText();
    // Guards the search below: an empty log would hold no secrets either and would pass without
    // proving anything.
    EXPECT_NE(log.find("1234567"), std::string::npos) << "the log should name the employee";
    for (const std::string& secret :
         {std::string("sandi-yang-benar"), std::string("sandi-yang-salah"),
          std::string("isi-simpanan-rahasia"), config_.ChecksumKey, config_.EnvelopeKey}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds " << secret;
    }
}

// GoogleTest runs TEST_P bodies only for suites that are given parameters, so a new fixture needs
// a line like this too.
DERMAGA_BOTH_STORES(ProtocolTest);

}  // namespace
}  // namespace gameserver::test
