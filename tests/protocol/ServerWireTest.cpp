// The game server's endpoints as they appear on the wire: the inner JSON of each request and
// the decoding of each answer.
#include <gtest/gtest.h>

#include <tuple>

#include "TestSupport.h"
#include "protocol/MessageHelper.h"
#include "protocol/ServerApiUrl.h"
#include "protocol/ServerMessages.h"
#include "protocol/ServerResponses.h"

namespace protocol {
namespace {

// What the server sees of a request: its inner JSON text, decrypted without the library.
template <class T>
std::string InnerJson(T message) {
    // Wrapping comes before encryption because it writes into the message: the "dev-1" given here
    // turns up in the decrypted JSON as EncryptedDeviceId. The message is taken by value, so the
    // caller's copy stays as it was built.
    EXPECT_TRUE(MessageHelper::WrapMessage(message, "dev-1", test::VectorConfig()));
    const Result<QuarnEncryptedMessage> envelope =
        MessageHelper::EncryptMessage(message, test::VectorConfig());
    EXPECT_TRUE(envelope) << envelope.Message();
    // A failed envelope, or one without EncryptedData, is passed on as empty text, which
    // OpenIndependently reports as too short instead of this line reading a missing value.
    return test::OpenIndependently(envelope.Ok() ? envelope->EncryptedData.value_or("") : "",
                                   test::VectorConfig().EncryptionKey);
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Paths differ in letter case and in whether they end in a slash, so each full URL is spelled out
// rather than built from the constants under test.
TEST(ServerApiUrl, PathsAreSentExactlyAsWrittenAfterTheBaseUrl) {
    const ServerApiUrl url{"https://game.example"};
    const struct {
        std::string_view path;
        const char* full;
    } cases[] = {
        {ServerApiUrl::Login, "https://game.example/auth/login/"},
        {ServerApiUrl::Logout, "https://game.example/auth/logout/"},
        {ServerApiUrl::ValidateDeviceId, "https://game.example/Auth/ValidateDeviceId"},
        {ServerApiUrl::SubmitSave, "https://game.example/save/submitsave/"},
        {ServerApiUrl::LoadSave, "https://game.example/save/findsavebyusername/"},
        {ServerApiUrl::SubmitScore, "https://game.example/score/submitscore/"},
        {ServerApiUrl::SubmitPlaySession, "https://game.example/PlaySession/SubmitPlaySession"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(url.For(c.path), c.full);
    }
}

TEST(Requests, LoginCarriesTheCredentialsAsTypedAndTheDeviceId) {
    LoginMessage login;
    // The password mixes a space, a two-byte UTF-8 letter and double quotes, so it survives only
    // if escaping and encoding both round-trip.
    login.AuthData = Auth{"1234567", "p@ss w\xc3\xb6rd \"1\""};
    login.DeviceId = "d";
    const Json json = Json::parse(InnerJson(login));
    EXPECT_EQ(json["AuthData"]["Wemp"], "1234567");
    EXPECT_EQ(json["AuthData"]["Password"], "p@ss w\xc3\xb6rd \"1\"");
    EXPECT_EQ(json["DeviceId"], "d");
    // This value comes from InnerJson's wrapping, not from the login; "dev-1" and "d" differ so
    // that swapping the two members would show.
    EXPECT_EQ(json["EncryptedDeviceId"], "dev-1");
}

TEST(Requests, LogoutSendsANullDeviceId) {
    WempMessage logout;
    logout.Wemp = "1234567";
    const Json json = Json::parse(InnerJson(logout));
    // A missing member and an explicit null are different on the wire. The assertion ends the test
    // when the key is absent, so the next line reads only a member that exists.
    ASSERT_TRUE(json.contains("DeviceId"));
    EXPECT_TRUE(json["DeviceId"].is_null());
    EXPECT_EQ(json["Wemp"], "1234567");
}

TEST(Requests, DeviceValidationSendsExactlyOneDeviceId) {
    DeviceValidationMessage validation;
    validation.Wemp = "1234567";
    validation.DeviceId = "device-42";
    const std::string inner = InnerJson(validation);
    // Counted in the raw text, because a parsed object would hide a repeated key. The opening
    // quote in the pattern keeps EncryptedDeviceId from being counted.
    EXPECT_EQ(Occurrences(inner, "\"DeviceId\""), 1u) << inner;
    EXPECT_EQ(Json::parse(inner)["DeviceId"], "device-42");
}

TEST(Requests, ScoreSendsTheFiveCategoriesAsKPointToRPoint) {
    ScoreMessage score;
    // After the name come EventId 3 and SessionId 1, then the five points. Each number is
    // different, so two members in the wrong order cannot pass.
    score.NewScore = Score{"w", 3, 1, 10, 20, 30, 40, 50};
    score.DeviceId = "d";
    const Json json = Json::parse(InnerJson(score));
    const Json& sent = json["NewScore"];
    EXPECT_EQ(sent["EventId"], 3);
    EXPECT_EQ(sent["SessionId"], 1);
    const std::pair<const char*, int> points[] = {
        {"KPoint", 10}, {"LPoint", 20}, {"MPoint", 30}, {"PPoint", 40}, {"RPoint", 50}};
    for (const auto& [name, value] : points) {
        EXPECT_EQ(sent[name], value) << name;
    }
}

TEST(Requests, PlaySessionSendsDurationsAsJsonIntegers) {
    PlaySessionMessage session;
    session.NewPlaySession = PlaySession{"w", 3, 2, 5400, 600};
    const std::string inner = InnerJson(session);
    // Matching the text pins the digits as well as the value: 5400.0 would parse to an equal
    // number but fails here, since a comma must follow 5400 directly. The closing brace also fixes
    // the average as the last member.
    EXPECT_NE(inner.find(R"("DurationInSeconds":5400,"AverageDurationInSeconds":600})"),
              std::string::npos)
        << inner;
    EXPECT_TRUE(Json::parse(inner)["NewPlaySession"]["DurationInSeconds"].is_number_integer());
}

TEST(Answers, ErrorAnswerCarriesCodeIdAndMessage) {
    const Result<LoginResponse> answer = JsonUtility::Decode<LoginResponse>(
        R"({"Error":{"Code":"3002","Id":"E1","Target":null,"details":[{"field":"Password"}]},)"
        R"("Message":"login failed","userData":null,"eventId":0})");
    // Both assertions guard the dereferences below: first the decoded answer, then its optional
    // Error.
    ASSERT_TRUE(answer) << answer.Message();
    ASSERT_TRUE(answer->Error);
    EXPECT_EQ(answer->Error->Code, "3002");
    EXPECT_EQ(answer->Error->Id, "E1");
    // A JSON null decodes to an empty optional, while details keeps its nested JSON and can still
    // be indexed.
    EXPECT_FALSE(answer->Error->Target);
    EXPECT_EQ(answer->Error->details[0]["field"], "Password");
    EXPECT_EQ(answer->Message, "login failed");
    EXPECT_FALSE(answer->userData);
}

TEST(Answers, SuccessfulLoginCarriesTheUserAndEvent) {
    const LoginResponse answer =
        JsonUtility::Decode<LoginResponse>(
            R"({"Error":null,"Message":"ok","userData":{"Wemp":"1234567","Name":"Sit\u00ed",)"
            R"("Gender":"F","BranchId":"B1","DivisionId":"D2"},"eventId":12})")
            .Value();
    EXPECT_FALSE(answer.Error);
    EXPECT_EQ(answer.userData, (User{"1234567", "Sit\xc3\xad", "F", "B1", "D2"}));
    EXPECT_EQ(answer.eventId, 12);
}

TEST(Answers, MembersMatchRegardlessOfCase) {
    EXPECT_TRUE(
        JsonUtility::Decode<DeviceValidationResponse>(R"({"isDeviceValid":true})")->IsDeviceValid);
    // The keys stray from the declared spelling in both directions, ERROR for Error and wemp for
    // Wemp, and inside nested objects as well as at the top level.
    const LoginResponse answer =
        JsonUtility::Decode<LoginResponse>(R"({"ERROR":{"code":"1","ID":"x"},"message":"m",)"
                                           R"("UserData":{"wemp":"7"},"EventID":2})")
            .Value();
    EXPECT_EQ(answer.Error->Code, "1");
    EXPECT_EQ(answer.Error->Id, "x");
    EXPECT_EQ(answer.Message, "m");
    EXPECT_EQ(answer.userData->Wemp, "7");
    EXPECT_EQ(answer.eventId, 2);
}

TEST(Answers, MessageIsOkUnlessTheAnswerCarriesItsOwn) {
    // An absent message reads the same as a sent "ok", so Message alone does not tell whether a
    // request succeeded.
    EXPECT_EQ(JsonUtility::Decode<BasicResponse>("{}")->Message, "ok");
    EXPECT_EQ(JsonUtility::Decode<BasicResponse>(R"({"message":"x"})")->Message, "x");
}

TEST(Answers, RetrievedSaveTextIsDecodedWhole) {
    const SaveResponse answer =
        JsonUtility::Decode<SaveResponse>(
            R"({"saveData":{"Wemp":"w","SaveData":"{\"Name\":\"Bud\u00ed \ud83d\udea2\"}"}})")
            .Value();
    EXPECT_EQ(answer.saveData->SaveData, "{\"Name\":\"Bud\xc3\xad \xf0\x9f\x9a\xa2\"}");
}

TEST(Answers, BodiesThatAreNotAnswersAreErrorsForEveryAnswerType) {
    // The first five bodies are empty, malformed or JSON of the wrong kind. The last is an object
    // whose Error is a string where an object belongs, so a wrong member type must fail the whole
    // decode.
    const char* bodies[] = {"",   "null",   "<html>502 Bad Gateway</html>",
                            "[]", "\"ok\"", R"({"Error":"denied"})"};
    // The empty type_identity argument exists only to let the lambda deduce T, which spares each
    // call the template operator() syntax.
    const auto check = [&]<class T>(std::type_identity<T>) {
        for (const char* body : bodies) {
            const Result<T> answer = JsonUtility::Decode<T>(body);
            EXPECT_FALSE(answer) << body;
            EXPECT_FALSE(answer.Message().empty());
        }
    };
    check(std::type_identity<LoginResponse>{});
    check(std::type_identity<DeviceValidationResponse>{});
    check(std::type_identity<SaveResponse>{});
    check(std::type_identity<ScoreResponse>{});
    check(std::type_identity<PlaySessionResponse>{});
}

TEST(Answers, ServerWritesAnswersAsAsciiJsonWithNulls) {
    LoginResponse answer;
    answer.userData = User{"1234567", "Sit\xc3\xad", "F", "B1", std::nullopt};
    answer.eventId = 12;
    EXPECT_EQ(JsonUtility::Encode(answer).Value(),
              R"({"Error":null,"Message":"ok","userData":{"Wemp":"1234567","Name":"Sit\u00ed",)"
              R"("Gender":"F","BranchId":"B1","DivisionId":null},"eventId":12})");
}

}  // namespace
}  // namespace protocol
