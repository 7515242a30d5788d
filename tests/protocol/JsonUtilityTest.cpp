/*
 * Pins down the JSON text that JsonUtility writes, the rules by which it reads text back into
 * message types, and the text forms of DateTime. Encode and Decode return a Result, so tests look
 * either at the value or at the error text, which has to name the member at fault. Where the JSON
 * library's own behaviour is the yardstick, its output is computed in the test and compared. The
 * DateTime tests need no message type and work on text and ticks directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "TestSupport.h"
#include "protocol/JsonUtility.h"
#include "protocol/ServerMessages.h"
#include "protocol/ServerResponses.h"

namespace protocol {
namespace {

TEST(JsonUtility, WritesEveryMemberInDeclarationOrderWithNulls) {
    // Only AuthData is set, so the rest shows what defaults look like: unset optionals are written
    // as null, not left out, and a zero Version keeps its ".0".
    LoginMessage message;
    message.AuthData = Auth{"1234567", std::nullopt};
    EXPECT_EQ(JsonUtility::Encode(message).Value(),
              R"({"Platform":0,"Version":0.0,"EncryptedDeviceId":null,"RequestId":null,)"
              R"("Checksum":null,"EncryptedData":null,"DeviceId":null,)"
              R"("AuthData":{"Wemp":"1234567","Password":null}})");
}

TEST(JsonUtility, WritesFloatsInTheirShortestRoundTripForm) {
    // The digits are the fewest that read back as the same float: 0.01f widened to double would
    // print as 0.00999999977648258. Whole numbers keep ".0", and the last case is the largest
    // finite float.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.01f, "0.01"},
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {2.5f, "2.5"},
        {-0.3f, "-0.3"},
        {16777216.0f, "16777216.0"},
        {3.4028235e38f, "3.4028235e+38"},
    };
    for (const auto& c : cases) {
        WempMessage message;
        message.Version = c.value;
        const std::string json = JsonUtility::Encode(message).Value();
        // The comma in the search text marks the end of the number, so extra digits after "0.1"
        // would not match.
        EXPECT_NE(json.find(std::string("\"Version\":") + c.text + ","), std::string::npos) << json;
        EXPECT_EQ(JsonUtility::Decode<WempMessage>(json).Value().Version, c.value);
    }
}

TEST(JsonUtility, EscapesEveryCharacterOutsideAsciiAndReadsItBack) {
    // The first literal is split because 'd' is a hex digit and would otherwise be read as part of
    // \xbc.
    Save save{
        "B\xc3\xbc"
        "di",
        "\xe2\x98\x83 \xf0\x9f\x98\x80 \"q\"\n"};
    const std::string json = JsonUtility::Encode(save).Value();
    EXPECT_TRUE(test::IsAscii(json)) << json;
    EXPECT_EQ(json, R"({"Wemp":"B\u00fcdi","SaveData":"\u2603 \ud83d\ude00 \"q\"\n"})");
    EXPECT_EQ(JsonUtility::Decode<Save>(json).Value(), save);
}

TEST(JsonUtility, WritesTheSameBytesAsNlohmannWithEnsureAscii) {
    std::string everyAscii;
    // Starts at 0, so NUL and the other control characters are covered too.
    for (int c = 0; c < 128; ++c) {
        everyAscii += static_cast<char>(c);
    }
    // The second case holds the first and last code point of the two-, three- and four-byte UTF-8
    // lengths, U+0080 to U+10FFFF. The third has the largest unsigned and the smallest signed
    // 64-bit integers.
    const Json cases[] = {
        Json(everyAscii),
        Json("\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xef\xbf\xbf \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf"),
        Json::parse(R"({"k\u00e9y":[1,-2,18446744073709551615,-9223372036854775808,0.1,1e-7,)"
                    R"(1.5e300,-0.0,true,false,null,{},[],[[]],{"a":{"b":"\u2028"}}]})"),
    };
    for (const Json& value : cases) {
        // An indent of -1 means compact output, and the final true asks for ASCII with escapes.
        EXPECT_EQ(JsonUtility::Encode(value).Value(), value.dump(-1, ' ', true));
    }
}

TEST(JsonUtility, TextThatIsNotUtf8CannotBeWritten) {
    // In order: a byte UTF-8 never uses, an overlong '/', the lone surrogate U+D800, a character
    // cut after two of its three bytes, and U+110000, one past the last code point.
    for (const char* bad :
         {"bad \xff byte", "\xc0\xaf", "\xed\xa0\x80", "cut \xe2\x82", "\xf4\x90\x80\x80"}) {
        const Result<std::string> json = JsonUtility::Encode(Save{"x", bad});
        ASSERT_FALSE(json) << bad;
        EXPECT_NE(json.Message().find("UTF-8"), std::string::npos) << json.Message();
    }
}

TEST(JsonUtility, MatchesMembersRegardlessOfCasePreferringAnExactMatch) {
    const Save save = JsonUtility::Decode<Save>(R"({"wemp":"a","SAVEDATA":"b"})").Value();
    EXPECT_EQ(save.Wemp, "a");
    EXPECT_EQ(save.SaveData, "b");
    // Both names fit Wemp when case is ignored; the exact one supplies the value.
    EXPECT_EQ(JsonUtility::Decode<Save>(R"({"wemp":"a","Wemp":"b"})").Value().Wemp, "b");
}

TEST(JsonUtility, IgnoresUnknownMembersAndKeepsDefaultsForMissingOnes) {
    const LoginResponse answer =
        JsonUtility::Decode<LoginResponse>(R"({"extra":[1,{"x":2}],"eventId":4})").Value();
    EXPECT_EQ(answer.eventId, 4);
    // "ok" is not in the text: it is the value a new LoginResponse starts with.
    EXPECT_EQ(answer.Message, "ok");
    EXPECT_FALSE(answer.Error);
    EXPECT_FALSE(answer.userData);
}

TEST(JsonUtility, MalformedTextOrMemberTypesAreErrorsNamingTheMember) {
    // Nested members are named by their path, as in "userData.Name". Numbers are neither rounded
    // nor wrapped: 1.5 is no integer, and 3000000000 is past the 32-bit maximum of 2147483647. An
    // integer member does not take null either.
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {"", "not valid JSON"},
        {"<html>busy</html>", "not valid JSON"},
        {R"({"Message":)", "not valid JSON"},
        {R"({"Message":"x"} trailing)", "not valid JSON"},
        {"null", "the JSON text is null"},
        {"[]", "the JSON text: expected an object, found array"},
        {R"({"eventId":1.5})", R"(member "eventId": expected an integer, found number)"},
        {R"({"eventId":"4"})", R"(member "eventId": expected an integer, found string)"},
        {R"({"eventId":null})", R"(member "eventId": expected an integer, found null)"},
        {R"({"eventId":3000000000})", R"(member "eventId": the number 3000000000 is out of range)"},
        {R"({"eventId":-3000000000})", "out of range"},
        {R"({"userData":[]})", R"(member "userData": expected an object, found array)"},
        {R"({"userData":{"Name":5}})",
         R"(member "userData.Name": expected a string, found number)"},
        {R"({"Error":{"Code":3002}})", R"(member "Error.Code": expected a string, found number)"},
        {R"({"Message":false})", R"(member "Message": expected a string, found boolean)"},
    };
    for (const auto& c : cases) {
        const Result<LoginResponse> answer = JsonUtility::Decode<LoginResponse>(c.json);
        ASSERT_FALSE(answer) << c.json;
        EXPECT_NE(answer.Message().find(c.says), std::string::npos)
            << c.json << " gave: " << answer.Message();
    }
}

// Free-form members keep the value the JSON library itself reads: number kinds, member order,
// escapes, and the last value of a repeated member in its first place.
TEST(JsonUtility, ReadsFreeFormMembersAsTheJsonLibraryDoes) {
    // 18446744073709551616 is one more than an unsigned 64-bit integer can hold, so the library
    // reads it as a floating-point number. The repeated "dup" must end up as [false], ahead of
    // "flag".
    const std::string details =
        R"({"z":[18446744073709551615,-9223372036854775808,18446744073709551616,-0,0.5,-2e-3],)"
        R"("a":{"nested":[[],{}],"text":"tab\t \u00e9 \ud83d\ude00 \/"},"z2":null,)"
        R"("dup":1,"flag":true,"dup":[false]})";
    const Result<Error> decoded = JsonUtility::Decode<Error>(R"({"details":)" + details + "}");
    ASSERT_TRUE(decoded) << decoded.Message();
    const Json expected = Json::parse(details);
    EXPECT_EQ(decoded->details, expected);
    // Equality treats 1 and 1.0 as the same; the dumped text also shows member order and how
    // numbers are written.
    EXPECT_EQ(decoded->details.dump(), expected.dump());
    const Json& numbers = decoded->details["z"];
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Signed and unsigned integers can dump alike, so the kinds are compared directly.
        EXPECT_EQ(numbers[i].type(), expected["z"][i].type()) << numbers[i];
    }
}

TEST(JsonUtility, OutOfRangeFloatsAndDeepNestingAreRejected) {
    // 1e39 fits a double but not a float, whose limit is about 3.4e38; 1e999 fits neither.
    EXPECT_FALSE(JsonUtility::Decode<WempMessage>(R"({"Version":1e39})"));
    EXPECT_FALSE(JsonUtility::Decode<WempMessage>(R"({"Version":1e999})"));
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const Result<Error> nested = JsonUtility::Decode<Error>(R"({"details":)" + deep + "}");
    ASSERT_FALSE(nested);
    EXPECT_NE(nested.Message().find("nests deeper"), std::string::npos) << nested.Message();
    // Brackets inside strings do not count.
    EXPECT_TRUE(JsonUtility::Decode<Error>(R"({"Code":")" + deep + "\"}"));
}

// Each member is placed once: an object of a few hundred thousand members, which a scan
// for repeats would take minutes over, reads in a blink, and repeats still keep the last value
// in the first place.
TEST(JsonUtility, ObjectsWithManyMembersCostTheirSizeOnce) {
    // Comparing each new name with those before it would take about 31 billion comparisons at this
    // size.
    constexpr int kMembers = 250000;
    std::string details = R"({"dup":0)";
    for (int i = 0; i < kMembers; ++i) {
        details += ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
    }
    details += R"(,"dup":1})";
    // The steady clock is not moved by changes to the system time. Building the text is left out
    // of the measurement.
    const auto started = std::chrono::steady_clock::now();
    const Result<Error> decoded = JsonUtility::Decode<Error>(R"({"details":)" + details + "}");
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(decoded) << decoded.Message();
    EXPECT_LT(took, std::chrono::seconds(5));
    // The numbered members and one "dup": the repeat replaces the value and adds no entry.
    ASSERT_EQ(decoded->details.size(), kMembers + 1u);
    EXPECT_EQ(decoded->details.begin().key(), "dup");
    EXPECT_EQ(decoded->details["dup"], 1);
    EXPECT_EQ(decoded->details["m123456"], 123456);
}

TEST(DateTime, WritesAndReadsIso8601) {
    const DateTime time = DateTime::FromParts(2024, 1, 5, 9, 30, 15);
    // A tick is 100 nanoseconds, so 5'000'000 ticks are half a second and print as ".5", without
    // trailing zeros. A default DateTime is the first instant of year 1. The year 2000 has a 29
    // February because it divides by 400.
    const struct {
        DateTime value;
        const char* text;
    } cases[] = {
        {DateTime{}, "0001-01-01T00:00:00"},
        {time, "2024-01-05T09:30:15"},
        {DateTime{time.Ticks + 1'234'567}, "2024-01-05T09:30:15.1234567"},
        {DateTime{time.Ticks + 5'000'000}, "2024-01-05T09:30:15.5"},
        {DateTime::FromParts(2000, 2, 29, 23, 59, 59), "2000-02-29T23:59:59"},
        {DateTime::FromParts(9999, 12, 31, 23, 59, 59), "9999-12-31T23:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToIso8601(), c.text);
        EXPECT_EQ(DateTime::ParseIso8601(c.text).Value(), c.value) << c.text;
    }
    EXPECT_EQ(time.ToGeneralString(), "01/05/2024 09:30:15");
    EXPECT_EQ(time.ToCompactString(), "20240105093015");
}

TEST(DateTime, KeepsTheWallClockOfTextWithAZoneAndRejectsMalformedText) {
    const DateTime time = DateTime::FromParts(2024, 1, 5, 9, 30, 15);
    EXPECT_EQ(DateTime::ParseIso8601("2024-01-05T09:30:15Z").Value(), time);
    // The offset is accepted but not applied: the result stays 09:30:15 and does not become
    // 02:30:15.
    EXPECT_EQ(DateTime::ParseIso8601("2024-01-05T09:30:15+07:00").Value(), time);
    EXPECT_EQ(DateTime::ParseIso8601("2024-01-05T09:30:15.5-03:30").Value().Ticks,
              time.Ticks + 5'000'000);
    // Dates are checked against the calendar: 1900 divides by 100 but not by 400, so it has no 29
    // February. Eight fraction digits are finer than a tick, and an offset needs its colon.
    for (const char* bad :
         {"", "2024-01-05", "2024-01-05 09:30:15", "2024-01-05T09:30", "2024-02-30T00:00:00",
          "2023-02-29T00:00:00", "1900-02-29T00:00:00", "2024-13-01T00:00:00",
          "2024-01-05T24:00:00", "0000-01-01T00:00:00", "2024-01-05T09:30:15.",
          "2024-01-05T09:30:15.12345678", "2024-01-05T09:30:15+0700", "2024-01-05T09:30:15x"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
    }
}

}  // namespace
}  // namespace protocol
