/*
 * Hashes and checks passwords with libsodium's argon2id and draws random passwords and keys from
 * its generator. Hashing, verifying and drawing go through Initialise first. CheckPasswordSettings
 * judges the cost separately, and HashPassword does not repeat that check.
 */
#include "gameserver/Passwords.h"

#include <sodium.h>

namespace gameserver {
namespace {

Status Initialise() {
    // The static runs sodium_init once, even when several threads arrive together, and later calls
    // reuse the result, a failure included.
    static const bool ready = sodium_init() >= 0;
    return ready ? Status() : Status::Error("libsodium could not be initialised");
}

std::size_t MemLimitBytes(const PasswordSettings& settings) {
    return settings.MemLimitKiB * 1024;
}

Result<std::string> RandomText(std::string_view alphabet, std::size_t length) {
    if (Status ready = Initialise(); !ready) {
        return ready;
    }
    std::string text(length, ' ');
    for (char& c : text) {
        // randombytes_uniform gives the characters equal chances, where a plain remainder would
        // favour the first ones.
        c = alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    }
    return text;
}

}  // namespace

Status CheckPasswordSettings(const PasswordSettings& settings) {
    // OWASP's equivalent argon2id settings: memory in KiB and the passes each one needs.
    struct Minimum {
        std::size_t MemKiB;
        unsigned long long Passes;
    };
    static constexpr Minimum kMinimums[] = {
        {47104, 1}, {19456, 2}, {12288, 3}, {9216, 4}, {7168, 5}};
    for (const Minimum& minimum : kMinimums) {
        // One row met in both values is enough: 20000 KiB with 2 passes misses the first row but
        // meets the second, while 20000 KiB with 1 pass meets none.
        if (settings.MemLimitKiB >= minimum.MemKiB && settings.OpsLimit >= minimum.Passes) {
            if (settings.OpsLimit > crypto_pwhash_OPSLIMIT_MAX ||
                MemLimitBytes(settings) > crypto_pwhash_MEMLIMIT_MAX) {
                break;
            }
            return {};
        }
    }
    return Status::Error(
        "the argon2id cost is below OWASP's minimum (for example 19456 KiB with 2 passes)");
}

Result<std::string> HashPassword(std::string_view password, const PasswordSettings& settings) {
    if (Status ready = Initialise(); !ready) {
        return ready;
    }
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), settings.OpsLimit,
                              MemLimitBytes(settings), crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return Status::Error("the password could not be hashed (out of memory?)");
    }
    return std::string(hash);
}

bool VerifyPassword(std::string_view hash, std::string_view password) {
    if (!Initialise() || hash.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    // libsodium reads a C string, but a view need not end in a zero byte. The zeroed array
    // supplies it, and the size check above leaves room for it.
    char terminated[crypto_pwhash_STRBYTES] = {};
    hash.copy(terminated, hash.size());
    return crypto_pwhash_str_verify(terminated, password.data(), password.size()) == 0;
}

bool PasswordNeedsRehash(std::string_view hash, const PasswordSettings& settings) {
    if (!Initialise() || hash.size() >= crypto_pwhash_STRBYTES) {
        return true;
    }
    char terminated[crypto_pwhash_STRBYTES] = {};
    hash.copy(terminated, hash.size());
    // Nonzero also covers a hash that libsodium cannot parse, so such a hash is reported as due
    // for renewal.
    return crypto_pwhash_str_needs_rehash(terminated, settings.OpsLimit, MemLimitBytes(settings)) !=
           0;
}

Result<std::string> GeneratePassword(std::size_t length) {
    return RandomText("23456789abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ", length);
}

Result<std::string> GenerateKey(std::size_t length) {
    return RandomText("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", length);
}

}  // namespace gameserver
