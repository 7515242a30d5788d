/*
 * Encrypts and opens envelopes directly through OpenSSL, so that tests compare the library with
 * something other than itself. Both directions go through Crypt, with Base64 added after
 * encryption or removed before decryption. An envelope is Base64 followed by the 16 characters of
 * the IV; EncryptIndependently returns only the Base64, so a caller building an envelope appends
 * the IV. Cipher and Base64 failures are recorded as test failures and yield an empty string.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "common/ReadFile.h"

namespace protocol::test {
namespace {

std::string Crypt(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds up to one 16-byte block, so 32 spare bytes are enough: 16 bytes of input
    // encrypt to 32.
    std::string output(input.size() + 32, '\0');
    int written = 0;
    int finalWritten = 0;
    // The lengths are tested first because OpenSSL reads 32 key bytes and 16 IV bytes from bare
    // pointers. The final call writes behind what the update wrote, so the order must stay.
    const bool ok =
        key.size() == 32 && iv.size() == 16 &&
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                          reinterpret_cast<const unsigned char*>(key.data()),
                          reinterpret_cast<const unsigned char*>(iv.data()), encrypt) == 1 &&
        EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written,
                           &finalWritten) == 1;
    EXPECT_TRUE(ok) << "OpenSSL " << (encrypt ? "encryption" : "decryption") << " failed";
    output.resize(ok ? static_cast<std::size_t>(written + finalWritten) : 0);
    return output;
}

}  // namespace

const Json& Vectors() {
    // Loaded on first use and kept until the program ends, so the returned reference stays valid
    // across tests.
    static const Json vectors = [] {
        Result<std::string> text =
            dermaga::ReadFile(std::string(DERMAGA_TEST_DIR) + "/protocol-vectors.json");
        EXPECT_TRUE(text) << text.Message();
        return Json::parse(text ? text.Value() : "{}");
    }();
    return vectors;
}

Config VectorConfig() {
    Config config;
    config.SecretKey = Vectors()["SecretKey"].get<std::string>();
    config.EncryptionKey = Vectors()["EncryptionKey"].get<std::string>();
    return config;
}

std::string EncryptIndependently(std::string_view bytes, std::string_view key,
                                 std::string_view iv) {
    const std::string cipher = Crypt(bytes, key, iv, true);
    // Four characters for every three bytes, rounded up, plus one for the NUL that EVP_EncodeBlock
    // appends: 16 bytes need 25, and the resize below keeps 24.
    std::string text(4 * ((cipher.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                       reinterpret_cast<const unsigned char*>(cipher.data()),
                                       static_cast<int>(cipher.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string OpenIndependently(std::string_view encryptedData, std::string_view key) {
    // Without this check the subtraction of 16 below would wrap around for short text.
    if (encryptedData.size() < 16) {
        ADD_FAILURE() << "envelope too short: " << encryptedData;
        return {};
    }
    const std::string_view base64 = encryptedData.substr(0, encryptedData.size() - 16);
    const std::string_view iv = encryptedData.substr(encryptedData.size() - 16);
    std::string cipher(base64.size(), '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(cipher.data()),
                                       reinterpret_cast<const unsigned char*>(base64.data()),
                                       static_cast<int>(base64.size()));
    if (length < 0 || base64.size() < 4) {
        ADD_FAILURE() << "not Base64: " << base64;
        return {};
    }
    // EVP_DecodeBlock counts padding as zero bytes. A 16-byte block is 24 characters ending in
    // "==", which decode to 18, and taking off the two leaves 16.
    const auto padding = static_cast<std::size_t>(std::count(base64.end() - 2, base64.end(), '='));
    cipher.resize(static_cast<std::size_t>(length) - padding);
    return Crypt(cipher, key, iv, false);
}

bool HasShape(std::string_view text, std::string_view shape) {
    const auto fits = [](char c, char kind) {
        switch (kind) {
            case '9':
                return c >= '0' && c <= '9';
            case 'x':
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            case 'A':
                return std::isalnum(static_cast<unsigned char>(c)) != 0;
            default:
                return c == kind;
        }
    };
    // Comparing with both ends makes texts of different length fail instead of reading past the
    // shorter one.
    return std::equal(text.begin(), text.end(), shape.begin(), shape.end(), fits);
}

bool IsAscii(std::string_view text) {
    // Where char is signed, a byte such as 0xC3 is negative and would pass as below 0x80 without
    // the cast.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace protocol::test
