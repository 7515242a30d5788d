#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace gameserver::store {

/// The five value-category scores in category order (K, L, M, P, R).
using CategoryPoints = std::array<std::int64_t, 5>;

/// An employee who can sign in. Times are Unix seconds (UTC).
struct Account {
    /// Employee number: the sign-in name.
    std::string Wemp;
    std::string Name;
    /// "male" or "female".
    std::string Gender;
    std::string BranchId;
    std::string DivisionId;
    /// Argon2id hash in libsodium's string form (parameters and salt included).
    std::string PasswordHash;
    /// The device the account is signed in on; none after logout or a reset.
    std::optional<std::string> DeviceId;
    std::int64_t CreatedAt = 0;
};

/// An assessment event; at most one is active, and logins answer with its id.
struct Event {
    std::int64_t Id = 0;
    std::string Name;
    bool Active = false;
    std::int64_t CreatedAt = 0;
};

/// The stored save of an account.
struct SaveEntry {
    std::string Wemp;
    /// The save record's JSON text; empty is a valid save.
    std::string Text;
    std::int64_t UpdatedAt = 0;
};

/// One score submission.
struct ScoreEntry {
    std::string Wemp;
    std::int64_t EventId = 0;
    std::int64_t SessionId = 0;
    CategoryPoints Points{};
    /// The device that sent it.
    std::string DeviceId;
    std::int64_t SubmittedAt = 0;
};

/// One play-session submission; durations in seconds.
struct PlaySessionEntry {
    std::string Wemp;
    std::int64_t EventId = 0;
    std::int64_t SessionId = 0;
    std::int64_t DurationSeconds = 0;
    std::int64_t AverageDurationSeconds = 0;
    /// The device that sent it.
    std::string DeviceId;
    std::int64_t SubmittedAt = 0;
};

/// One employee's results for one event and session: the latest score and play-session
/// submissions, either of which may be missing.
struct SessionResult {
    std::string Wemp;
    /// Empty when the account no longer exists.
    std::string Name;
    std::string Gender;
    std::string BranchId;
    std::string DivisionId;
    std::int64_t EventId = 0;
    std::int64_t SessionId = 0;
    std::optional<CategoryPoints> Points;
    std::optional<std::int64_t> ScoreSubmittedAt;
    std::optional<std::int64_t> DurationSeconds;
    std::optional<std::int64_t> AverageDurationSeconds;
    std::optional<std::int64_t> PlaySessionSubmittedAt;
};

}  // namespace gameserver::store
