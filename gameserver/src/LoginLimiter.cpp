/*
 * Decides whether a login may be tried from the times of recent failures, held in one table by
 * account and another by client address. A caller asks Allowed first and then reports the outcome
 * through RecordFailure or RecordSuccess, since Allowed itself counts nothing. One mutex guards
 * both tables; the private helpers do not lock it and rely on their callers holding it.
 */
#include "LoginLimiter.h"

#include <iterator>

namespace gameserver {

bool LoginLimiter::Reached(Table& table, std::string_view key, int limit, Clock::time_point now) {
    auto found = table.find(std::string(key));
    if (found == table.end()) {
        return false;
    }
    Failures& failures = found->second;
    // A failure exactly one window old no longer counts: with a window of 60 seconds, one made 60
    // seconds ago is dropped here.
    const Clock::time_point oldest = now - std::chrono::seconds(limits_.WindowSeconds);
    while (!failures.empty() && failures.front() <= oldest) {
        failures.pop_front();
    }
    return static_cast<int>(failures.size()) >= limit;
}

void LoginLimiter::Add(Table& table, std::string_view key, int limit, Clock::time_point now) {
    Failures& failures = table[std::string(key)];
    failures.push_back(now);
    // Only the newest `limit` failures can decide whether the limit is reached.
    while (static_cast<int>(failures.size()) > limit) {
        failures.pop_front();
    }
}

// Reached prunes only the key it is asked about, so without this pass a name tried once would stay
// in memory. It walks both tables at most once per window.
void LoginLimiter::Sweep(Clock::time_point now) {
    if (now < nextSweep_) {
        return;
    }
    const auto window = std::chrono::seconds(limits_.WindowSeconds);
    nextSweep_ = now + window;
    for (Table* table : {&accounts_, &addresses_}) {
        for (auto entry = table->begin(); entry != table->end();) {
            const bool stale = entry->second.empty() || entry->second.back() <= now - window;
            entry = stale ? table->erase(entry) : std::next(entry);
        }
    }
}

bool LoginLimiter::Allowed(std::string_view account, std::string_view address,
                           Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Sweep(now);
    const bool accountReached = Reached(accounts_, account, limits_.FailuresPerAccount, now);
    const bool addressReached = Reached(addresses_, address, limits_.FailuresPerAddress, now);
    return !accountReached && !addressReached;
}

void LoginLimiter::RecordFailure(std::string_view account, std::string_view address,
                                 Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Add(accounts_, account, limits_.FailuresPerAccount, now);
    Add(addresses_, address, limits_.FailuresPerAddress, now);
}

void LoginLimiter::RecordSuccess(std::string_view account) {
    std::lock_guard lock(mutex_);
    accounts_.erase(std::string(account));
}

}  // namespace gameserver
