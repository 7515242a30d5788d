/*
 * Checks the message cipher, the byte-to-hex helper and the token signatures. Ciphertexts are made
 * or compared with EncryptIndependently from the test support, so a mistake shared by EncryptRJ256
 * and DecryptRJ256 cannot cancel itself out. Decrypted text keeps its padded length, with NULs in
 * place of the padding, which is why expected values end in a run of '\0'. The token tests start
 * from a fixture that signs a hand-written literal, then alter copies of that token.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <vector>

#include "TestSupport.h"
#include "protocol/Base64.h"
#include "protocol/SecurityLibs.h"
#include "protocol/Signature.h"
#include "protocol/Utilities.h"

namespace protocol {
namespace {

const std::string kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
const std::string kIv = "1234567890abcdef";

// Uses EXPECT because a fatal ASSERT returns without a value and does not compile in a function
// that returns a string. A failed decrypt gives "", so the caller's comparison fails as well.
std::string Decrypt(std::string_view cipher, std::string_view key = kKey) {
    const Result<std::string> plain = SecurityLibs::DecryptRJ256(key, kIv, cipher);
    EXPECT_TRUE(plain) << plain.Message();
    return plain.Ok() ? plain.Value() : std::string();
}

TEST(SecurityLibs, SixteenCharactersGainAFullPaddingBlock) {
    const Result<std::string> cipher = SecurityLibs::EncryptRJ256(kKey, kIv, "0123456789abcdef");
    ASSERT_TRUE(cipher) << cipher.Message();
    // Sixteen characters fill a block, so the padding takes another: 32 bytes, which Base64 writes
    // as 11 groups of 4 characters.
    EXPECT_EQ(cipher->size(), 44u);
    EXPECT_EQ(Decrypt(cipher.Value()), "0123456789abcdef" + std::string(16, '\0'));
}

TEST(SecurityLibs, EachCharacterOutsideAsciiBecomesOneQuestionMark) {
    // `seen` is the text the cipher really works on. A whole character gives one mark whatever its
    // byte count, while bytes that form no character give one mark per byte, so the cut-off
    // "\xe2\x80" gives two.
    const struct {
        std::string text;
        std::string seen;
    } cases[] = {
        {"Bu\xc3\xa9n", "Bu?n"},                       // two-byte character
        {"\xe2\x80\x99quote\xe2\x80\x99", "?quote?"},  // three-byte character
        {"a\xf0\x9f\x98\x80"
         "b",
         "a?b"},                 // four-byte character
        {"x\xff\xfey", "x??y"},  // bytes that are not UTF-8
        {"\xe2\x80", "??"},      // a cut-off character
    };
    for (const auto& c : cases) {
        const Result<std::string> cipher = SecurityLibs::EncryptRJ256(kKey, kIv, c.text);
        ASSERT_TRUE(cipher) << cipher.Message();
        EXPECT_EQ(cipher.Value(), test::EncryptIndependently(c.seen, kKey, kIv)) << c.seen;
    }
}

TEST(SecurityLibs, DecryptedBytesAbove127BecomeQuestionMarks) {
    const std::string cipher = test::EncryptIndependently("caf\xc3\xa9", kKey, kIv);
    EXPECT_EQ(Decrypt(cipher), "caf??" + std::string(11, '\0'));
}

// Ciphertexts of one to four blocks end their Base64 in "==", "=", none and "==" again; each
// decodes, and a character outside the alphabet anywhere in it is refused.
TEST(SecurityLibs, DecodesEveryBase64EndingAndRefusesABadCharacterAnywhere) {
    // Steps of 7 give lengths 1, 8, 15, 22 and so on up to 64, on both sides of the block
    // boundaries.
    for (std::size_t length = 1; length <= 64; length += 7) {
        const std::string text(length, 'q');
        const std::string cipher = test::EncryptIndependently(text, kKey, kIv);
        // Padding adds at least one byte, so 15 rounds up to 16, but 64 goes to 80.
        const std::size_t padded = (length / 16 + 1) * 16;
        EXPECT_EQ(Decrypt(cipher), text + std::string(padded - length, '\0')) << cipher;
        // Stops at the first '=', so '*' replaces just the characters that carry data.
        for (std::size_t at = 0; at < cipher.size() && cipher[at] != '='; ++at) {
            std::string bad = cipher;
            bad[at] = '*';
            const Result<std::string> plain = SecurityLibs::DecryptRJ256(kKey, kIv, bad);
            ASSERT_FALSE(plain) << bad;
            EXPECT_NE(plain.Message().find("unexpected character at offset " + std::to_string(at)),
                      std::string::npos)
                << plain.Message();
        }
    }
}

// A ciphertext whose last block decrypts to any 16 bytes chosen: the block plus a full padding
// block encrypted, the padding block then dropped. Right and wrong PKCS#7 endings alike.
TEST(SecurityLibs, AcceptsExactlyTheRightPaddings) {
    const std::string first = "0123456789abcdef";
    // Each lastBlock is 16 bytes long. The one ending in NUL needs its length spelled out, or the
    // string would stop before that byte.
    const struct {
        std::string lastBlock;
        bool valid;
    } cases[] = {
        {"abcdefghijklmno\x01", true},
        {"abcdefghijk\x05\x05\x05\x05\x05", true},
        {std::string(16, '\x10'), true},
        {std::string("abcdefghijklmno\0", 16), false},
        {"abcdefghijklmno\x11", false},
        {"abcdefghijklmno\xff", false},
        {"abcdefghijk\x06\x05\x05\x05\x05", false},
        {"abcdefghijk\x05\x05\x05\x04\x05", false},
        {"\x0f" + std::string(15, '\x10'), false},
        {"abcdefghijklmn\x01\x02", false},
    };
    for (const auto& c : cases) {
        const std::string cipher =
            DecodeBase64(test::EncryptIndependently(first + c.lastBlock, kKey, kIv)).Value();
        // The two blocks and their padding encrypt to 48 bytes; keeping 32 makes lastBlock the
        // final block, whose last byte is then read as the padding count.
        const std::string chosen = EncodeBase64(std::string_view(cipher).substr(0, 32));
        const Result<std::string> plain = SecurityLibs::DecryptRJ256(kKey, kIv, chosen);
        ASSERT_EQ(static_cast<bool>(plain), c.valid) << c.lastBlock;
        if (c.valid) {
            // An ending of \x05 keeps 11 characters and gives 5 NULs; \x10 keeps none and gives
            // 16.
            const std::size_t padding = static_cast<unsigned char>(c.lastBlock.back());
            EXPECT_EQ(plain.Value(),
                      first + c.lastBlock.substr(0, 16 - padding) + std::string(padding, '\0'));
        } else {
            EXPECT_NE(plain.Message().find("wrong padding"), std::string::npos) << plain.Message();
        }
    }
}

TEST(SecurityLibs, ShorterKeysSelectAes128And192) {
    // 16 characters are a 128-bit key and 24 a 192-bit one; the key's length alone makes the
    // choice.
    for (const std::string key : {"0123456789abcdef", "0123456789abcdef01234567"}) {
        const Result<std::string> cipher = SecurityLibs::EncryptRJ256(key, kIv, "hello");
        ASSERT_TRUE(cipher) << cipher.Message();
        EXPECT_EQ(Decrypt(cipher.Value(), key), "hello" + std::string(11, '\0'));
    }
}

TEST(SecurityLibs, BadKeyIvOrCiphertextIsAnErrorThatSaysWhy) {
    const std::string good = test::EncryptIndependently("hello", kKey, kIv);
    const std::string otherKey = "ZYXWVUTSRQPONMLKJIHGFEDCBA543210";
    // The case with a space swaps one character, so the length stays a multiple of 4 and the
    // character itself must be refused. Twenty 'A's decode to 15 bytes, one short of a block. A
    // wrong key shows up just through garbled padding, which about one key in 256 would pass by
    // chance, so changing these constants can change that result.
    const struct {
        std::string key;
        std::string iv;
        std::string cipher;
        std::string says;
    } cases[] = {
        {kKey.substr(0, 31), kIv, good, "key has 31 characters"},
        {"", kIv, good, "key has 0 characters"},
        {kKey, "123456789012345", good, "IV has 15 characters"},
        {kKey, "12345678901234567", good, "IV has 17 characters"},
        {kKey, kIv, "abc", "not Base64"},
        {kKey, kIv, "ab!d", "not Base64"},
        {kKey, kIv, good.substr(0, 8) + " " + good.substr(9), "not Base64"},
        {kKey, kIv, "A===", "not Base64"},
        {kKey, kIv, "", "not a positive multiple of 16"},
        {kKey, kIv, "AAAAAAAAAAAAAAAAAAAA", "not a positive multiple of 16"},
        {otherKey, kIv, good, "wrong padding"},
    };
    for (const auto& c : cases) {
        const Result<std::string> plain = SecurityLibs::DecryptRJ256(c.key, c.iv, c.cipher);
        ASSERT_FALSE(plain) << c.says;
        EXPECT_NE(plain.Message().find(c.says), std::string::npos) << plain.Message();
    }
    // Encryption holds key and IV to the same lengths: 20 and 5 characters are refused.
    EXPECT_FALSE(SecurityLibs::EncryptRJ256(kKey.substr(0, 20), kIv, "x"));
    EXPECT_FALSE(SecurityLibs::EncryptRJ256(kKey, "short", "x"));
}

TEST(Utilities, ByteToStringWritesUpperCaseDigitPairs) {
    EXPECT_EQ(Utilities::ByteToString(std::vector<std::uint8_t>{0x0A, 0xFF}), "0AFF");
    EXPECT_EQ(Utilities::ByteToString({}), "");
}

TEST(Signature, CheckSignatureIsCaseSensitive) {
    const std::string signature = Signature::CreateSignature("data").Value();
    // The lower-case copy differs only if the signature holds a letter, so the signed text matters
    // here.
    std::string lower = signature;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_TRUE(Signature::CheckSignature("data", signature));
    EXPECT_FALSE(Signature::CheckSignature("data", lower));
    // Dropping the first character shows that a matching tail is not enough.
    EXPECT_FALSE(Signature::CheckSignature("data", signature.substr(1)));
    EXPECT_FALSE(Signature::CheckSignature("Data", signature));
}

// Builds a valid signed token afresh for each test, so the tests are free to change it. The
// signature is made from a literal typed by hand, not from GetConcatenatedContent, so
// ValidateToken has to arrive at the same quoted text by itself.
class TokenValidation : public ::testing::Test {
protected:
    void SetUp() override {
        UserTokenMessage data;
        data.UserId = 7;
        data.GameId = 3;
        data.ExpiredDt = DateTime::FromParts(2024, 1, 5, 9, 30, 15);
        data.Permission = Json::parse(R"({"admin":true})");
        // The quote in the device id forces an escape in the signed text.
        data.EncryptedDeviceId = "dev\"1";
        token.Data = data;
        // The content written as a JSON string literal: quotes, backslashes and line breaks
        // escaped, the indented permission included.
        const std::string literal = R"("7|3|01/05/2024 09:30:15|{\n  \"admin\": true\n}|dev\"1")";
        token.Signature = Signature::CreateSignature(literal).Value();
    }
    TokenMessage token;
};

TEST_F(TokenValidation, ContentJoinsTheTokenFieldsWithTheIndentedPermission) {
    // Not yet quoted: the line breaks and the quote are single characters here, while the signed
    // literal holds them as escapes. The date puts the month first.
    EXPECT_EQ(token.Data->GetConcatenatedContent(),
              "7|3|01/05/2024 09:30:15|{\n  \"admin\": true\n}|dev\"1");
}

TEST_F(TokenValidation, SignatureOfTheQuotedContentValidates) {
    EXPECT_TRUE(Signature::ValidateToken(token));
}

TEST_F(TokenValidation, TamperedIncompleteOrLowerCaseTokensDoNotValidate) {
    // Each copy breaks one thing, so a refusal points at a single cause.
    TokenMessage tampered = token;
    tampered.Data->UserId = 8;
    EXPECT_FALSE(Signature::ValidateToken(tampered));

    TokenMessage lower = token;
    for (char& c : *lower.Signature) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_FALSE(Signature::ValidateToken(lower));

    // An absent part must give false, not a read of an empty optional.
    TokenMessage noData = token;
    noData.Data.reset();
    EXPECT_FALSE(Signature::ValidateToken(noData));

    TokenMessage noSignature = token;
    noSignature.Signature.reset();
    EXPECT_FALSE(Signature::ValidateToken(noSignature));
}

}  // namespace
}  // namespace protocol
