#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "protocol/Base64.h"

namespace protocol {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// What a decode should give: the bytes, or the error text when `error` is not empty.
struct Expected {
    std::string bytes;
    std::string error;
};

// Character by character, as plainly as it can be written, to hold the table-driven and vector
// decoders to.
Expected DecodeSlowly(std::string_view text) {
    if (text.size() % 4 != 0) {
        return {"", "not Base64: the length " + std::to_string(text.size()) +
                        " is not a multiple of 4"};
    }
    std::string_view body = text;
    for (int i = 0; i < 2 && body.ends_with('='); ++i) {
        body.remove_suffix(1);
    }
    Expected expected;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (std::size_t at = 0; at < body.size(); ++at) {
        const std::size_t sextet = kAlphabet.find(body[at]);
        if (sextet == std::string_view::npos) {
            return {"", "not Base64: unexpected character at offset " + std::to_string(at)};
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            expected.bytes += static_cast<char>((bits >> bitCount) & 0xFF);
        }
    }
    return expected;
}

const struct {
    const char* name;
    Result<std::string> (*decode)(std::string_view);
} kDecoders[] = {
    {"DecodeBase64", DecodeBase64},
    {"DecodeBase64Portable", DecodeBase64Portable},
};

// Both decoders give what DecodeSlowly gives, error text included.
void ExpectAsSlowDecode(std::string_view text) {
    const Expected expected = DecodeSlowly(text);
    for (const auto& decoder : kDecoders) {
        const Result<std::string> decoded = decoder.decode(text);
        if (expected.error.empty()) {
            ASSERT_TRUE(decoded) << decoder.name << ": " << decoded.Message() << "\n" << text;
            ASSERT_EQ(decoded.Value(), expected.bytes) << decoder.name << "\n" << text;
        } else {
            ASSERT_FALSE(decoded) << decoder.name << "\n" << text;
            ASSERT_EQ(decoded.Message(), expected.error) << decoder.name << "\n" << text;
        }
    }
}

std::string RandomCharacters(std::size_t count, std::mt19937& random) {
    std::string text(count, 'A');
    for (char& c : text) {
        c = kAlphabet[random() % kAlphabet.size()];
    }
    return text;
}

// Every length up to several vector blocks, so each block boundary meets each last group; the
// last characters are random too, so bits that the padding drops need not be zero.
TEST(Base64, EveryLengthAndPaddingDecodesLikeTheSlowDecoder) {
    std::mt19937 random(1);
    for (std::size_t length = 0; length <= 120; length += 4) {
        std::string text = RandomCharacters(length, random);
        for (std::size_t padding = 0; padding <= 2 && padding < length; ++padding) {
            if (padding > 0) {
                text[length - padding] = '=';
            }
            ExpectAsSlowDecode(text);
        }
    }
}

TEST(Base64, LongTextRoundTripsWithEveryPadding) {
    std::mt19937 random(2);
    for (const std::size_t size : {22'500, 22'501, 22'502}) {
        std::string bytes(size, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random());
        }
        const std::string text = EncodeBase64(bytes);
        for (const auto& decoder : kDecoders) {
            const Result<std::string> decoded = decoder.decode(text);
            ASSERT_TRUE(decoded) << decoder.name << ": " << decoded.Message();
            EXPECT_EQ(decoded.Value(), bytes) << decoder.name << " " << size;
        }
    }
}

// Each byte value (high bytes, NUL, '=', the neighbours of every alphabet range) in each place
// of a text that spans vector blocks and the groups after them.
TEST(Base64, EveryByteValueAtEveryOffsetIsDecodedOrRefusedThere) {
    std::mt19937 random(3);
    const std::string text = RandomCharacters(76, random);
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            std::string changed = text;
            changed[at] = static_cast<char>(value);
            ExpectAsSlowDecode(changed);
        }
    }
}

TEST(Base64, TheFirstOfSeveralBadCharactersIsReported) {
    std::mt19937 random(4);
    const std::string text = RandomCharacters(76, random);
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const char bad : {'*', '=', '\x80'}) {
            const std::string changed = text.substr(0, at) + std::string(text.size() - at, bad);
            ExpectAsSlowDecode(changed);
        }
    }
}

TEST(Base64, MisplacedPaddingIsRefusedWhereItStands) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"====", "not Base64: unexpected character at offset 0"},
        {"A===", "not Base64: unexpected character at offset 1"},
        {"AB=C", "not Base64: unexpected character at offset 2"},
        {"=ABC", "not Base64: unexpected character at offset 0"},
        {"AAAA=AAA", "not Base64: unexpected character at offset 4"},
        {std::string(40, 'A') + "==" + std::string(22, 'A'),
         "not Base64: unexpected character at offset 40"},
        {"abc", "not Base64: the length 3 is not a multiple of 4"},
        {std::string(30'001, 'A'), "not Base64: the length 30001 is not a multiple of 4"},
    };
    for (const auto& c : cases) {
        ExpectAsSlowDecode(c.text);
        EXPECT_EQ(DecodeBase64(c.text).Message(), c.error) << c.text;
    }
}

}  // namespace
}  // namespace protocol
