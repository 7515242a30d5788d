/*
 * Computes digests and HMACs through OpenSSL and renders bytes as hexadecimal. The first two
 * return raw bytes in a string, to be passed through Hex where text is needed.
 */
#include "Digest.h"

#include <openssl/evp.h>

#include <memory>

namespace protocol {
namespace {

// A fetched EVP_MD belongs to the caller, so it must be freed on each way out of Digest.
struct MdDeleter {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};

}  // namespace

Result<std::string> Digest(const char* digestName, std::string_view bytes) {
    const std::unique_ptr<EVP_MD, MdDeleter> md(EVP_MD_fetch(nullptr, digestName, nullptr));
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The null test comes first, so an unknown digest name ends here without reaching EVP_Digest.
    if (!md || EVP_Digest(bytes.data(), bytes.size(), out, &length, md.get(), nullptr) != 1) {
        return Result<std::string>::Error(std::string(digestName) + " digest is not available");
    }
    // Built with its length, as a raw digest may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(out), length);
}

Result<std::string> Hmac(const char* digestName, std::string_view key, std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, digestName, nullptr, key.data(), key.size(),
                  reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out,
                  sizeof out, &length) == nullptr) {
        return Result<std::string>::Error(std::string("HMAC-") + digestName + " is not available");
    }
    return std::string(reinterpret_cast<const char*>(out), length);
}

std::string Hex(std::string_view bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xAF would be negative and index outside the
        // digits.
        const auto byte = static_cast<unsigned char>(c);
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

}  // namespace protocol
