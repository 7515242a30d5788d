// Known answers computed by an independent implementation: they catch faults that client and
// server would share if both only ever talked to each other.
#include <gtest/gtest.h>

#include <map>

#include "TestSupport.h"
#include "protocol/MessageHelper.h"
#include "protocol/SecurityLibs.h"
#include "protocol/ServerMessages.h"
#include "protocol/Signature.h"
#include "protocol/Utilities.h"

namespace protocol {
namespace {

using test::VectorConfig;
using test::Vectors;

// The ASSERT on each Result comes before Value() so that a failure ends the test with the
// library's own message. The content is printed with a mismatch because the loop runs over many
// vectors.
TEST(KnownAnswers, ChecksumIsLowerCaseHmacMd5OfTheContentUnderTheSecretKey) {
    for (const Json& vector : Vectors()["checksum"]) {
        const auto content = vector["content"].get<std::string>();
        const Result<std::string> checksum = Utilities::GetChecksum(content, VectorConfig());
        ASSERT_TRUE(checksum) << checksum.Message();
        EXPECT_EQ(checksum.Value(), vector["checksum"].get<std::string>()) << content;
    }
}

TEST(KnownAnswers, EnvelopeCipherMatchesAesCbcWithQuestionMarksForNonAscii) {
    // What the cipher sees of each plaintext: characters outside ASCII turn into "?".
    const std::map<std::string, std::string> asciiForm = {{"café ’ok’", "caf? ?ok?"}};
    const std::string key = VectorConfig().EncryptionKey;
    // Each vector brings its own IV, which makes the ciphertext reproducible and lets it be
    // compared as exact Base64 text.
    for (const Json& vector : Vectors()["aes"]) {
        const auto iv = vector["iv"].get<std::string>();
        const auto plaintext = vector["plaintext"].get<std::string>();
        const auto base64 = vector["base64"].get<std::string>();
        SCOPED_TRACE(plaintext);

        const Result<std::string> encrypted = SecurityLibs::EncryptRJ256(key, iv, plaintext);
        ASSERT_TRUE(encrypted) << encrypted.Message();
        EXPECT_EQ(encrypted.Value(), base64);

        // A non-ASCII plaintext must have an entry in asciiForm, since at() throws for an unknown
        // key. The replacement is one "?" per character, not per UTF-8 byte.
        const std::string ascii = test::IsAscii(plaintext) ? plaintext : asciiForm.at(plaintext);
        // DecryptRJ256 hands the zero padding back, so the expected text includes it. The formula
        // adds 1 to 16 NULs: "caf? ?ok?" has 9 characters and gets 7, while a text of exactly 16
        // gets a whole further block.
        const std::string padded = ascii + std::string(16 - ascii.size() % 16, '\0');
        const Result<std::string> decrypted = SecurityLibs::DecryptRJ256(key, iv, base64);
        ASSERT_TRUE(decrypted) << decrypted.Message();
        EXPECT_EQ(decrypted.Value(), padded);
    }
}

TEST(KnownAnswers, SignatureIsUpperCaseMd5AndPasswordHashIsUpperCaseSha1) {
    for (const Json& vector : Vectors()["digests"]) {
        const auto text = vector["text"].get<std::string>();
        EXPECT_EQ(Signature::CreateSignature(text).Value(), vector["md5_upper"]) << text;
        EXPECT_EQ(SecurityLibs::HashSHA1Decryption(text).Value(), vector["sha1_upper"]) << text;
    }
}

TEST(KnownAnswers, HashPasswordAppendsTheSaltBeforeHashing) {
    Config config;
    config.PasswordSalt = "1234";
    const Json& salted = Vectors()["digests"][2];
    // The vector is picked by position, so this stops the test if the digests are ever reordered.
    // The text is the password followed directly by the salt, with no separator.
    ASSERT_EQ(salted["text"], "password1234");
    EXPECT_EQ(SecurityLibs::HashPassword("password", config).Value(), salted["sha1_upper"]);
}

TEST(KnownAnswers, StampedMessagesCarryTheChecksumOfTheirStamp) {
    struct Case {
        const char* deviceId;
        DateTime time;
        int numbers[3];
        // Index into the "checksum" vectors; the rows must stay in step with the order of that
        // list.
        int vector;
    };
    const Case cases[] = {
        {"d41d8c", DateTime::FromParts(2024, 1, 5, 9, 30, 15), {42, 7, 315}, 0},
        {"", DateTime::FromParts(2026, 12, 23, 8, 15, 0), {1, 99998, 12345}, 2},
    };
    for (const Case& c : cases) {
        const Json& vector = Vectors()["checksum"][c.vector];
        LoginMessage message;
        message.AuthData = Auth{"1234567", "secret"};
        // Fixing the time and the three numbers makes the stamp repeatable: the first row gives
        // "20240105093015-00042-00007-00315". The WrapMessage overload without a request id would
        // draw new numbers and could not match a stored checksum.
        const std::string requestId =
            MessageHelper::MakeRequestId(c.time, c.numbers[0], c.numbers[1], c.numbers[2]);
        ASSERT_TRUE(MessageHelper::WrapMessage(message, c.deviceId, requestId, VectorConfig()));
        EXPECT_EQ(message.GetConcatenatedContent(), vector["content"]);
        EXPECT_EQ(message.Checksum, vector["checksum"].get<std::string>());
    }
}

}  // namespace
}  // namespace protocol
