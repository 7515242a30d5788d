#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "gameserver/store/Result.h"

namespace gameserver {

/// Argon2id cost of new password hashes. Existing hashes keep the cost they were made with
/// and are rehashed at the next successful login when it differs.
struct PasswordSettings {
    /// Passes over memory (libsodium's opslimit).
    unsigned long long OpsLimit = 2;
    /// Memory per hash in KiB; 19456 (19 MiB) with 2 passes is OWASP's minimum for argon2id.
    std::size_t MemLimitKiB = 19456;

    bool operator==(const PasswordSettings&) const = default;
};

/// Ok when the cost is at least one of OWASP's minimum argon2id configurations.
Status CheckPasswordSettings(const PasswordSettings& settings);

/// An argon2id hash of the password with a fresh random salt, in libsodium's string form.
Result<std::string> HashPassword(std::string_view password, const PasswordSettings& settings);
/// True when the password matches the hash; false for a wrong password or a malformed hash.
bool VerifyPassword(std::string_view hash, std::string_view password);
/// True when the hash was made with another cost than settings.
bool PasswordNeedsRehash(std::string_view hash, const PasswordSettings& settings);
/// A random password of letters and digits, without the look-alikes 0, O, 1, l and I.
Result<std::string> GeneratePassword(std::size_t length);
/// A random text of length letters and digits (62 symbols), for protocol keys.
Result<std::string> GenerateKey(std::size_t length);

}  // namespace gameserver
