#include "Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstddef>

namespace game::protocol {
namespace {

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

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
    if (text.size() > INT_MAX) {
        return Result<std::string>::Error("not Base64: the text is too long");
    }
    if (text.size() % 4 != 0) {
        return Result<std::string>::Error("not Base64: the length " + std::to_string(text.size()) +
                                          " is not a multiple of 4");
    }
    const std::size_t padding = text.ends_with("==") ? 2 : (text.ends_with('=') ? 1 : 0);
    const std::string_view body = text.substr(0, text.size() - padding);
    const auto bad = std::find_if_not(body.begin(), body.end(), IsBase64Character);
    if (bad != body.end()) {
        return Result<std::string>::Error("not Base64: unexpected character at offset " +
                                          std::to_string(bad - body.begin()));
    }
    if (text.empty()) {
        return std::string();
    }
    // EVP_DecodeBlock counts the padding as zero bytes; the caller never sees them.
    std::string bytes(text.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) {
        return Result<std::string>::Error("not Base64");
    }
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

}  // namespace game::protocol
