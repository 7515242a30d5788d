#include "protocol/SecurityLibs.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "Decryption.h"
#include "Digest.h"
#include "Text.h"
#include "protocol/Base64.h"

namespace protocol {
namespace {

constexpr std::size_t kBlockSize = 16;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Checks key and IV and starts a CBC context with PKCS#7 padding on their ASCII bytes.
Result<CipherContext> StartCipher(std::string_view key, std::string_view iv, bool encrypt) {
    std::string keyStorage;
    std::string ivStorage;
    const std::string_view keyBytes = ToAscii(key, keyStorage);
    const std::string_view ivBytes = ToAscii(iv, ivStorage);
    const EVP_CIPHER* cipher = nullptr;
    switch (keyBytes.size()) {
        case 16:
            cipher = EVP_aes_128_cbc();
            break;
        case 24:
            cipher = EVP_aes_192_cbc();
            break;
        case 32:
            cipher = EVP_aes_256_cbc();
            break;
        default:
            return Result<CipherContext>::Error("the AES key has " +
                                                std::to_string(keyBytes.size()) +
                                                " characters; it needs 16, 24 or 32");
    }
    if (ivBytes.size() != kBlockSize) {
        return Result<CipherContext>::Error("the IV has " + std::to_string(ivBytes.size()) +
                                            " characters; it needs 16");
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    const auto* keyData = reinterpret_cast<const unsigned char*>(keyBytes.data());
    const auto* ivData = reinterpret_cast<const unsigned char*>(ivBytes.data());
    if (!context ||
        EVP_CipherInit_ex(context.get(), cipher, nullptr, keyData, ivData, encrypt ? 1 : 0) != 1) {
        return Result<CipherContext>::Error("the AES cipher could not be set up");
    }
    return context;
}

// Checks the PKCS#7 padding that ends lastBlock and turns its bytes into NUL characters, reading
// and writing all 16 bytes and branching on none of them, so the time is the same whatever they
// hold. The block is left of no meaning when the padding is wrong.
bool TakePadding(unsigned char* lastBlock) {
    const unsigned padding = lastBlock[kBlockSize - 1];
    unsigned wrong =
        static_cast<unsigned>(padding == 0) | static_cast<unsigned>(padding > kBlockSize);
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        const auto inPadding = static_cast<unsigned>(kBlockSize - i <= padding);
        wrong |= inPadding & static_cast<unsigned>(lastBlock[i] != padding);
        lastBlock[i] = static_cast<unsigned char>(lastBlock[i] & (inPadding - 1U));
    }
    return wrong == 0;
}

}  // namespace

Result<std::string> SecurityLibs::EncryptRJ256(std::string_view key, std::string_view iv,
                                               std::string_view text) {
    Result<CipherContext> context = StartCipher(key, iv, true);
    if (!context) {
        return context.ToStatus();
    }
    std::string storage;
    const std::string_view plain = ToAscii(text, storage);
    if (plain.size() > INT_MAX - kBlockSize) {
        return Result<std::string>::Error("the text is too long to encrypt");
    }
    std::string cipher(plain.size() + kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context->get(), out, &written,
                         reinterpret_cast<const unsigned char*>(plain.data()),
                         static_cast<int>(plain.size())) != 1 ||
        EVP_CipherFinal_ex(context->get(), out + written, &finalWritten) != 1) {
        return Result<std::string>::Error("AES encryption failed");
    }
    cipher.resize(static_cast<std::size_t>(written + finalWritten));
    // Room for the IV that an envelope appends: a copy of a long text saved per message.
    return EncodeBase64(cipher, kBlockSize);
}

const std::string_view kWrongPadding = "wrong padding after decryption (or a wrong key or IV)";

Result<Decryption> DecryptInFull(std::string_view key, std::string_view iv,
                                 std::string_view cipherText) {
    Result<CipherContext> context = StartCipher(key, iv, false);
    if (!context) {
        return context.ToStatus();
    }
    Result<std::string> cipher = DecodeBase64(cipherText);
    if (!cipher) {
        return cipher.ToStatus();
    }
    if (cipher->empty() || cipher->size() % kBlockSize != 0) {
        return Result<Decryption>::Error("the ciphertext has " + std::to_string(cipher->size()) +
                                         " bytes, not a positive multiple of 16");
    }
    // The padding is checked below rather than by OpenSSL, whose check stops at the first wrong
    // byte and records an error when it fails: both take longer on one outcome than the other.
    EVP_CIPHER_CTX_set_padding(context->get(), 0);
    // One block more than the ciphertext is the room OpenSSL asks for while it decrypts.
    Decryption result{std::string(cipher->size() + kBlockSize, '\0')};
    std::string& plain = result.Plain;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    int finalWritten = 0;
    const bool decrypted = EVP_CipherUpdate(context->get(), out, &written,
                                            reinterpret_cast<const unsigned char*>(cipher->data()),
                                            static_cast<int>(cipher->size())) == 1 &&
                           EVP_CipherFinal_ex(context->get(), out + written, &finalWritten) == 1;
    result.PaddingValid = decrypted && TakePadding(out + cipher->size() - kBlockSize);
    plain.resize(cipher->size());
    // Over the whole buffer, padding NULs included (they stay NUL), so its length alone sets
    // the time. Written without a branch so that it vectorises: this runs over every body.
    std::transform(plain.begin(), plain.end(), plain.begin(),
                   [](char c) { return static_cast<unsigned char>(c) > 127 ? '?' : c; });
    return result;
}

Result<std::string> SecurityLibs::DecryptRJ256(std::string_view key, std::string_view iv,
                                               std::string_view cipherText) {
    Result<Decryption> decrypted = DecryptInFull(key, iv, cipherText);
    if (!decrypted) {
        return decrypted.ToStatus();
    }
    if (!decrypted->PaddingValid) {
        return Result<std::string>::Error(std::string(kWrongPadding));
    }
    return std::move(decrypted->Plain);
}

Result<std::string> SecurityLibs::HashSHA1Decryption(std::string_view value) {
    std::string storage;
    Result<std::string> digest = Digest("SHA1", ToAscii(value, storage));
    if (!digest) {
        return digest;
    }
    return Hex(digest.Value(), true);
}

Result<std::string> SecurityLibs::HashPassword(std::string_view password, const Config& config) {
    std::string salted(password);
    salted += config.PasswordSalt;
    return HashSHA1Decryption(salted);
}

}  // namespace protocol
