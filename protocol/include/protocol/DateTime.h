#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/Result.h"

namespace protocol {

/// A wall-clock date and time without a time zone, in 100-nanosecond ticks since
/// 0001-01-01 00:00:00. Zero ticks is the "zero date" that counts as unset.
struct DateTime {
    /// Ticks per second.
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    std::int64_t Ticks = 0;

    /// The local date and time now.
    static DateTime Now();
    /// A date and time from its parts (month 1-12, day 1-31, 24-hour clock); years 1 to 9999.
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second);
    /// Reads "yyyy-MM-ddTHH:mm:ss" with an optional fraction of up to 7 digits. A trailing "Z"
    /// or offset is accepted and dropped: the wall-clock part is kept as written.
    static Result<DateTime> ParseIso8601(std::string_view text);

    /// "yyyy-MM-ddTHH:mm:ss", with the fraction of a second when it is not zero.
    std::string ToIso8601() const;
    /// "MM/dd/yyyy HH:mm:ss": the form that goes into checksummed and signed content.
    std::string ToGeneralString() const;
    /// "yyyyMMddHHmmss": the time part of a request id.
    std::string ToCompactString() const;

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace protocol
