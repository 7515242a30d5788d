/*
 * Exercises the path of a message from stamping to opening: WrapMessage fills in the stamp and its
 * checksum, EncryptMessage seals the message's JSON into an envelope, and DecryptMessage or
 * OpenEnvelope takes it apart again. Helpers build and seal a sample SaveMessage, and the
 * Independently functions from the test support seal or open envelopes without the library, so
 * each direction can be tested alone. The ServerSide fixture goes one step further and works from
 * the encoded request body, as a receiver would, ending in VerifyChecksum. Wrapping has to come
 * before encrypting wherever the stamp is to travel inside the envelope.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestSupport.h"
#include "protocol/MessageHelper.h"
#include "protocol/ServerMessages.h"
#include "protocol/Utilities.h"

namespace protocol {
namespace {

using test::VectorConfig;

// DeviceId belongs to the payload and is separate from EncryptedDeviceId, which WrapMessage
// stamps.
SaveMessage MakeSave(std::string text) {
    SaveMessage message;
    message.DeviceId = "device-1";
    message.NewSave = Save{"1234567", std::move(text)};
    return message;
}

QuarnEncryptedMessage Encrypt(const SaveMessage& message, const Config& config = VectorConfig()) {
    Result<QuarnEncryptedMessage> envelope = MessageHelper::EncryptMessage(message, config);
    // EXPECT is used because ASSERT returns without a value and cannot compile in a function that
    // returns one. After a failure the caller gets an envelope with no EncryptedData.
    EXPECT_TRUE(envelope) << envelope.Message();
    return envelope.Ok() ? envelope.Value() : QuarnEncryptedMessage{};
}

// The inner JSON text of an envelope, opened without the library.
std::string Inner(const QuarnEncryptedMessage& envelope) {
    return test::OpenIndependently(envelope.EncryptedData.value_or(""),
                                   VectorConfig().EncryptionKey);
}

TEST(WrapMessage, StampsPlatformDeviceVersionRequestIdAndChecksum) {
    // The compact form has a fixed width and runs from year to second, so comparing the strings
    // compares the times. Reading the clock before and after the call brackets the stamp even if
    // the second changes in between.
    const std::string before = DateTime::Now().ToCompactString();
    SaveMessage message = MakeSave("save");
    ASSERT_TRUE(MessageHelper::WrapMessage(message, "d41d8c", VectorConfig()));
    const std::string after = DateTime::Now().ToCompactString();

    EXPECT_EQ(message.Platform, PlatformType::WINDOWS);
    EXPECT_EQ(message.EncryptedDeviceId, "d41d8c");
    EXPECT_EQ(message.Version, 0.01f);
    EXPECT_FALSE(message.EncryptedData);
    ASSERT_TRUE(message.RequestId);
    const std::string& id = *message.RequestId;
    // 14 digits of time plus three groups of a hyphen and five digits: 14 + 3 * 6 = 32.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(test::HasShape(id, "99999999999999-99999-99999-99999")) << id;
    EXPECT_LE(before, id.substr(0, 14));
    EXPECT_GE(after, id.substr(0, 14));

    ASSERT_TRUE(message.Checksum);
    EXPECT_TRUE(test::HasShape(*message.Checksum, std::string(32, 'x'))) << *message.Checksum;
    EXPECT_EQ(message.Checksum,
              Utilities::GetChecksum("2|d41d8c|0.01|" + id, VectorConfig()).Value());
}

TEST(WrapMessage, RequestNumbersAreFreshAndNeverZeroOr99999) {
    std::set<std::string> ids;
    for (int i = 0; i < 2000; ++i) {
        WempMessage message;
        ASSERT_TRUE(MessageHelper::WrapMessage(message, "d", VectorConfig()));
        const std::string& id = *message.RequestId;
        ids.insert(id);
        // The time fills positions 0 to 13 and a hyphen follows, so the five-digit groups start at
        // 15, 21 and 27.
        for (const std::size_t at : {15u, 21u, 27u}) {
            const int number = std::stoi(id.substr(at, 5));
            ASSERT_GE(number, 1) << id;
            ASSERT_LE(number, 99998) << id;
        }
    }
    // Many of these ids share the same second, so their uniqueness rests on the three random
    // numbers and not on the time.
    EXPECT_EQ(ids.size(), 2000u);
}

TEST(WrapMessage, RequestIdPadsEachNumberToFiveDigits) {
    const DateTime time = DateTime::FromParts(2024, 1, 5, 9, 30, 15);
    EXPECT_EQ(MessageHelper::MakeRequestId(time, 42, 7, 315), "20240105093015-00042-00007-00315");
    EXPECT_EQ(MessageHelper::MakeRequestId(time, 1, 99998, 10000),
              "20240105093015-00001-99998-10000");
}

TEST(WrapMessage, ChecksumCoversTheStampButNotThePayload) {
    SaveMessage first = MakeSave("one");
    SaveMessage second = MakeSave("two");
    second.DeviceId = "other";
    const std::string id = "20240105093015-00042-00007-00315";
    ASSERT_TRUE(MessageHelper::WrapMessage(first, "d", id, VectorConfig()));
    ASSERT_TRUE(MessageHelper::WrapMessage(second, "d", id, VectorConfig()));
    // Payload text and DeviceId differ while device stamp and request id agree, so equal checksums
    // show that only the stamp is covered.
    EXPECT_EQ(first.Checksum, second.Checksum);

    SaveMessage rewrapped = first;
    // The copy already carries a request id and a checksum. Wrapping it again without an id must
    // replace both, or a resent message would repeat its old stamp.
    ASSERT_TRUE(MessageHelper::WrapMessage(rewrapped, "d", VectorConfig()));
    EXPECT_NE(rewrapped.RequestId, first.RequestId);
    EXPECT_NE(rewrapped.Checksum, first.Checksum);
}

TEST(GetConcatenatedContent, EachClassAppendsItsValuesToItsBase) {
    UserSessionMessage message;
    message.Platform = PlatformType::WINDOWS;
    message.EncryptedDeviceId = "dev";
    message.Version = 0.01f;
    message.RequestId = "rid";
    message.GameId = 12;
    message.GameSecretKey = -3;
    message.UserId = 99;
    message.SessionId = "s";
    message.ApiKey = "k";
    message.Email = "a@b.c";
    message.ExpiredDt = DateTime::FromParts(2025, 11, 2, 17, 4, 5);

    // The qualified name switches off virtual dispatch, so each of these calls shows what one
    // level of the hierarchy contributes on top of its base.
    EXPECT_EQ(static_cast<const QuarnMessage&>(message).QuarnMessage::GetConcatenatedContent(),
              "2|dev|0.01|rid");
    EXPECT_EQ(message.GameMessage::GetConcatenatedContent(), "2|dev|0.01|rid|12|-3");
    // An unset member still takes its place between separators, hence the two bars between "s" and
    // "k". Dropping the empty slot would shift the later values and change the checksum.
    EXPECT_EQ(message.AuthMessage::GetConcatenatedContent(), "2|dev|0.01|rid|12|-3|99|s||k");
    // An unqualified call through the base reference dispatches to the most derived class and
    // yields the complete text. The date is written month first, and the bar at the end belongs to
    // a last member that is unset.
    const QuarnMessage& base = message;
    EXPECT_EQ(base.GetConcatenatedContent(),
              "2|dev|0.01|rid|12|-3|99|s||k|a@b.c||11/02/2025 17:04:05|");
}

TEST(EncryptMessage, EnvelopeIsBase64FollowedByAnAlphanumericIv) {
    std::set<std::string> ivs;
    for (int i = 0; i < 50; ++i) {
        // Texts of 0 to 49 characters move the length of the inner JSON across several 16-byte
        // block boundaries.
        const QuarnEncryptedMessage envelope = Encrypt(MakeSave(std::string(i, 'x')));
        ASSERT_TRUE(envelope.EncryptedData);
        const std::string& data = *envelope.EncryptedData;
        // This must hold before the substr below, because size() - 16 is unsigned and would wrap
        // around for shorter data.
        ASSERT_GT(data.size(), 16u);
        const std::string iv = data.substr(data.size() - 16);
        EXPECT_TRUE(test::HasShape(iv, std::string(16, 'A'))) << iv;
        // What precedes the IV is padded Base64, whose length is a multiple of four.
        EXPECT_EQ((data.size() - 16) % 4, 0u);
        ivs.insert(iv);
    }
    // Each envelope needs a fresh IV; with a repeated one, equal messages under the same key would
    // give equal ciphertext.
    EXPECT_EQ(ivs.size(), 50u);
}

TEST(EncryptMessage, RequestBodyIsOneObjectWithOnlyEncryptedData) {
    const QuarnEncryptedMessage envelope = Encrypt(MakeSave("s"));
    EXPECT_EQ(JsonUtility::Encode(envelope).Value(),
              "{\"EncryptedData\":\"" + *envelope.EncryptedData + "\"}");
}

TEST(EncryptMessage, InnerJsonCarriesPlatform2Version001AndNullEncryptedData) {
    SaveMessage message = MakeSave("s");
    ASSERT_TRUE(MessageHelper::WrapMessage(message, "d", VectorConfig()));
    const std::string inner = Inner(Encrypt(message));
    // The raw text is searched because parsing would hide how the number is spelled. A float 0.01
    // widened to double would print as 0.0099999997..., and the comma in the pattern rules out
    // further digits.
    EXPECT_NE(inner.find(R"("Version":0.01,)"), std::string::npos) << inner;
    const Json json = Json::parse(inner);
    EXPECT_EQ(json["Platform"], 2);
    EXPECT_TRUE(json["Platform"].is_number_integer());
    // An unset optional is written as null and not left out.
    EXPECT_TRUE(json["EncryptedData"].is_null());
    EXPECT_EQ(json["NewSave"]["SaveData"], "s");
}

// The literal is split before "D" because a hex escape takes in every hex digit that follows, and
// D is one.
TEST(EncryptMessage, SaveTextOutsideAsciiArrivesWhole) {
    // Before the inner JSON escaped non-ASCII text, the cipher's ASCII step turned it into "?".
    const std::string text =
        "Nama: Bud\xc3\xad \xe2\x80\x98"
        "D\xc3\xb6rt\xe2\x80\x99 \xf0\x9f\x9a\xa2";
    const QuarnEncryptedMessage envelope = Encrypt(MakeSave(text));
    const std::string inner = Inner(envelope);
    EXPECT_TRUE(test::IsAscii(inner));
    // The sample text has no question mark of its own, so one found here would mean that a
    // character was lost.
    EXPECT_EQ(inner.find('?'), std::string::npos) << inner;
    EXPECT_EQ(Json::parse(inner)["NewSave"]["SaveData"], text);
    EXPECT_EQ(
        MessageHelper::DecryptMessage<SaveMessage>(envelope, VectorConfig())->NewSave->SaveData,
        text);
}

// The reference has the static type ClientMessage while the object is a SaveMessage. That mismatch
// must come back as an error and not as an envelope.
TEST(EncryptMessage, RefusesAMessagePassedThroughItsBaseClass) {
    const SaveMessage message = MakeSave("payload");
    const ClientMessage& base = message;
    const Result<QuarnEncryptedMessage> envelope =
        MessageHelper::EncryptMessage(base, VectorConfig());
    ASSERT_FALSE(envelope);
    EXPECT_NE(envelope.Message().find("own class"), std::string::npos);
}

TEST(EncryptMessage, BadEnvelopeKeyIsAnError) {
    Config config = VectorConfig();
    config.EncryptionKey = "too short";
    const Result<QuarnEncryptedMessage> envelope =
        MessageHelper::EncryptMessage(MakeSave("s"), config);
    ASSERT_FALSE(envelope);
    // The error counts the characters of the key: "too short" has nine, with the space.
    EXPECT_NE(envelope.Message().find("key has 9 characters"), std::string::npos)
        << envelope.Message();
}

TEST(DecryptMessage, ReturnsAnEqualMessage) {
    SaveMessage save = MakeSave("{\"Day\":3}");
    ASSERT_TRUE(MessageHelper::WrapMessage(save, "d", VectorConfig()));
    EXPECT_EQ(MessageHelper::DecryptMessage<SaveMessage>(Encrypt(save), VectorConfig()).Value(),
              save);

    UserSessionMessage session;
    session.GameId = 5;
    session.Token = "t";
    session.ExpiredDt = DateTime::FromParts(2030, 6, 1, 0, 0, 1);
    ASSERT_TRUE(MessageHelper::WrapMessage(session, "d", VectorConfig()));
    // EncryptMessage is called directly here because the Encrypt helper accepts only a
    // SaveMessage.
    const Result<QuarnEncryptedMessage> envelope =
        MessageHelper::EncryptMessage(session, VectorConfig());
    EXPECT_EQ(
        MessageHelper::DecryptMessage<UserSessionMessage>(envelope.Value(), VectorConfig()).Value(),
        session);
}

TEST(DecryptMessage, MalformedEnvelopesAreErrorsThatSayWhy) {
    const std::string key = VectorConfig().EncryptionKey;
    const std::string iv = "aB3dE6gH9jK2mN5p";
    // Builds an envelope that is correctly sealed whatever its content, so that the later rows get
    // past decryption and fail on what is inside.
    const auto sealed = [&](std::string_view plain) {
        return test::EncryptIndependently(plain, key, iv) + iv;
    };
    // The rows run roughly from the outer layer inwards. Fifteen characters are one short of an
    // IV; twenty "A" decode to 15 bytes, which is no whole block; the IV alone leaves zero bytes
    // of ciphertext. The row with another key uses fixed inputs, so its padding fails on every
    // run. The explicit length 5 keeps the NUL inside "{}\0{}", where the constructor would
    // otherwise stop.
    const struct {
        std::optional<std::string> data;
        const char* says;
    } cases[] = {
        {std::nullopt, "EncryptedData is missing"},
        {"123456789012345", "fewer than the 16"},
        {"!!!!" + iv, "not Base64"},
        {"AAAAAAAAAAAAAAAAAAAA" + iv, "not a positive multiple of 16"},
        {iv, "not a positive multiple of 16"},
        {test::EncryptIndependently("{}", "ZYXWVUTSRQPONMLKJIHGFEDCBA543210", iv) + iv,
         "wrong padding"},
        {sealed("{}").substr(0, 20) + "\xc3\xa9" + iv, "outside ASCII"},
        {sealed("hello"), "envelope content: not valid JSON"},
        {sealed(std::string(16, '\0')), "content is empty"},
        {sealed(std::string("{}\0{}", 5)), "NUL character"},
        {sealed("[1]"), "expected an object, found array"},
        {sealed(R"({"NewSave":"text"})"), R"(member "NewSave": expected an object, found string)"},
    };
    for (const auto& c : cases) {
        const Result<SaveMessage> message = MessageHelper::DecryptMessage<SaveMessage>(
            QuarnEncryptedMessage{c.data}, VectorConfig());
        ASSERT_FALSE(message) << c.says;
        EXPECT_NE(message.Message().find(c.says), std::string::npos) << message.Message();
    }
}

TEST(DecryptMessage, TrimsNulCharactersAtTheEnds) {
    const std::string iv = "aB3dE6gH9jK2mN5p";
    // The length is given because the text starts with a NUL: two in front, 12 characters of JSON
    // and one behind make 15.
    const std::string plain = std::string("\0\0{\"Wemp\":\"w\"}\0", 15);
    const QuarnEncryptedMessage envelope{
        test::EncryptIndependently(plain, VectorConfig().EncryptionKey, iv) + iv};
    EXPECT_EQ(MessageHelper::DecryptMessage<WempMessage>(envelope, VectorConfig())->Wemp, "w");
}

// Long contents, so that the NULs around and inside the text fall on either side of every
// boundary the envelope reader scans by; the answer is that of trimming NULs from both ends.
TEST(OpenEnvelope, FindsTheTextBetweenNulsWhereverTheyFall) {
    const std::string iv = "aB3dE6gH9jK2mN5p";
    // Seals with a fixed key and IV and returns the bare text, so no JSON rule limits what the
    // plaintext may hold.
    const auto open = [&](const std::string& plain) {
        const QuarnEncryptedMessage envelope{
            test::EncryptIndependently(plain, VectorConfig().EncryptionKey, iv) + iv};
        return MessageHelper::OpenEnvelope(envelope, VectorConfig());
    };
    // The sizes sit on and beside 128, with 0, 1 and larger values around them, to catch errors of
    // one position at either end of a scan.
    for (const std::size_t leading : {0, 1, 127, 128, 129, 300}) {
        for (const std::size_t length : {1, 2, 127, 128, 129, 500}) {
            for (const std::size_t trailing : {0, 1, 128, 200}) {
                std::string text;
                for (std::size_t i = 0; i < length; ++i) {
                    // Only letters are used, so the NULs in the plaintext are just those placed on
                    // purpose. The changing letters also make a shifted result visible.
                    text += static_cast<char>('a' + i % 26);
                }
                const std::string plain =
                    std::string(leading, '\0') + text + std::string(trailing, '\0');
                const std::string where = std::to_string(leading) + "/" + std::to_string(length) +
                                          "/" + std::to_string(trailing);
                const Result<std::string> opened = open(plain);
                ASSERT_TRUE(opened) << where << ": " << opened.Message();
                EXPECT_EQ(opened.Value(), text) << where;
                // Positions 1, the middle and length - 2 all lie strictly inside the text; a NUL
                // at its first or last character would be trimmed and not refused. For length 127
                // they are 1, 63 and 125.
                for (const std::size_t nulAt : {std::size_t{1}, length / 2, length - 2}) {
                    // Texts of one or two characters have no interior. For length 1, length - 2
                    // has wrapped around, so the value must be skipped before it is used as an
                    // index.
                    if (length < 3) {
                        continue;
                    }
                    std::string holed = plain;
                    holed[leading + nulAt] = '\0';
                    const Result<std::string> refused = open(holed);
                    ASSERT_FALSE(refused) << where << " NUL at " << nulAt;
                    EXPECT_NE(refused.Message().find("NUL character"), std::string::npos)
                        << refused.Message();
                }
            }
        }
        // Even the smallest case, 17 NULs, is longer than one cipher block. Trimming from both
        // ends must end in the "content is empty" error and not in an empty success.
        const Result<std::string> empty = open(std::string(leading + 17, '\0'));
        ASSERT_FALSE(empty);
        EXPECT_NE(empty.Message().find("content is empty"), std::string::npos) << empty.Message();
    }
}

// SetUp plays the client and leaves a finished request body; Read plays the server and undoes the
// layers in reverse order. A failed ASSERT in SetUp keeps the test body from running on an empty
// request.
class ServerSide : public ::testing::Test {
protected:
    void SetUp() override {
        LoginMessage login;
        login.AuthData = Auth{"1234567", "rahasia"};
        login.DeviceId = "d";
        ASSERT_TRUE(MessageHelper::WrapMessage(login, "d", VectorConfig()));
        body = JsonUtility::Encode(MessageHelper::EncryptMessage(login, VectorConfig()).Value())
                   .Value();
    }

    // A body that is no valid envelope returns its decoding error unchanged, so callers see one
    // Result whichever layer failed.
    Result<LoginMessage> Read(const std::string& text, const Config& config = VectorConfig()) {
        Result<QuarnEncryptedMessage> envelope = JsonUtility::Decode<QuarnEncryptedMessage>(text);
        if (!envelope) {
            return envelope.ToStatus();
        }
        return MessageHelper::DecryptMessage<LoginMessage>(envelope.Value(), config);
    }

    std::string body;
};

TEST_F(ServerSide, ReadsTheRequestBodyAndAcceptsItsChecksum) {
    const Result<LoginMessage> login = Read(body);
    ASSERT_TRUE(login) << login.Message();
    EXPECT_EQ(login->AuthData->Password, "rahasia");
    EXPECT_EQ(MessageHelper::VerifyChecksum(login.Value(), VectorConfig()),
              MessageHelper::ValidationErrorType::ERROR_NONE);
}

TEST_F(ServerSide, RejectsAChangedStampAnotherKeyOrAMissingChecksum) {
    using enum MessageHelper::ValidationErrorType;
    LoginMessage login = Read(body).Value();

    LoginMessage replayed = login;
    // Only the last digit of the id is new, while the checksum still belongs to the old stamp.
    replayed.RequestId = "20240105093015-00042-00007-00316";
    EXPECT_EQ(MessageHelper::VerifyChecksum(replayed, VectorConfig()), ERROR_CHECKSUM);

    Config otherKey = VectorConfig();
    // The message is untouched and only the receiver's key differs, which gives another HMAC.
    otherKey.SecretKey[0] = 'X';
    EXPECT_EQ(MessageHelper::VerifyChecksum(login, otherKey), ERROR_CHECKSUM);

    LoginMessage upper = login;
    // The upper-case digest stands for the same bytes, yet it is refused: the checksum is compared
    // as text, with case.
    for (char& c : *upper.Checksum) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(MessageHelper::VerifyChecksum(upper, VectorConfig()), ERROR_CHECKSUM);

    LoginMessage missing = login;
    // An absent checksum gives the same error code as a wrong one, so it cannot be used to skip
    // the check.
    missing.Checksum.reset();
    EXPECT_EQ(MessageHelper::VerifyChecksum(missing, VectorConfig()), ERROR_CHECKSUM);
}

TEST_F(ServerSide, BodyMembersMatchRegardlessOfCaseAndAMissingOneIsAnError) {
    std::string lower = body;
    // 13 is the length of "EncryptedData", and the first match is the member name at the start of
    // the body.
    lower.replace(lower.find("EncryptedData"), 13, "encrypteddata");
    EXPECT_TRUE(Read(lower));

    // "{}" decodes to an envelope whose member is unset, so the error comes from DecryptMessage.
    // The two bodies below are refused as well, one for a number in place of a string and one for
    // not being JSON.
    const Result<LoginMessage> empty = Read("{}");
    ASSERT_FALSE(empty);
    EXPECT_NE(empty.Message().find("EncryptedData is missing"), std::string::npos);
    EXPECT_FALSE(Read(R"({"EncryptedData":42})"));
    EXPECT_FALSE(Read("EncryptedData=abc"));
}

}  // namespace
}  // namespace protocol
