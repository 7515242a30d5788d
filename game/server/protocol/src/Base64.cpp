#include "Base64.h"

#include <openssl/evp.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace game::protocol {
namespace {

constexpr std::uint8_t kNotBase64 = 0xFF;

// Each character's six bits, kNotBase64 for characters outside the alphabet.
constexpr std::array<std::uint8_t, 256> MakeSextets() {
    std::array<std::uint8_t, 256> sextets{};
    sextets.fill(kNotBase64);
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        sextets[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return sextets;
}

constexpr std::array<std::uint8_t, 256> kSextets = MakeSextets();

}  // namespace

std::string EncodeBase64(std::string_view bytes, std::size_t spare) {
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3) + 1 + spare);
    text.resize(4 * ((bytes.size() + 2) / 3) + 1);
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

Result<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return Result<std::string>::Error("not Base64: the length " + std::to_string(text.size()) +
                                          " is not a multiple of 4");
    }
    const std::size_t padding = text.ends_with("==") ? 2 : (text.ends_with('=') ? 1 : 0);
    const std::string_view body = text.substr(0, text.size() - padding);
    std::string bytes(body.size() * 3 / 4, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    // Four characters at a time; the OR of their sextets shows any character outside the
    // alphabet, so the check costs no branch per character.
    std::size_t at = 0;
    for (; at + 4 <= body.size(); at += 4, out += 3) {
        const auto sextet = [&](std::size_t i) {
            return kSextets[static_cast<unsigned char>(body[at + i])];
        };
        const std::uint32_t a = sextet(0), b = sextet(1), c = sextet(2), d = sextet(3);
        if (((a | b | c | d) & 0xC0) != 0) {
            break;
        }
        const std::uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
        out[0] = static_cast<unsigned char>(group >> 16);
        out[1] = static_cast<unsigned char>(group >> 8);
        out[2] = static_cast<unsigned char>(group);
    }
    // Only a bad character stops the loop early, and it lies in the next four; else what is
    // left is the last group's two or three characters before the padding.
    std::uint32_t group = 0;
    const std::size_t rest = body.size() - at;
    for (std::size_t i = 0; i < rest; ++i) {
        const std::uint8_t sextet = kSextets[static_cast<unsigned char>(body[at + i])];
        if (sextet == kNotBase64) {
            return Result<std::string>::Error("not Base64: unexpected character at offset " +
                                              std::to_string(at + i));
        }
        group = (group << 6) | sextet;
    }
    if (rest > 0) {
        group <<= 6 * (4 - rest);
        out[0] = static_cast<unsigned char>(group >> 16);
        if (rest == 3) {
            out[1] = static_cast<unsigned char>(group >> 8);
        }
    }
    return bytes;
}

}  // namespace game::protocol
