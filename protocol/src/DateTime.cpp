/*
 * Converts between calendar fields, text and a count of ticks since the start of 0001-01-01.
 * FromParts builds the count and Split takes it apart with the same day arithmetic, and the text
 * forms all start from Split. FromParts checks no ranges, so ParseIso8601 does that first. An
 * offset in parsed text is checked for its form but does not shift the result.
 */
#include "protocol/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace protocol {
namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * DateTime::TicksPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last in its year.
    year -= month <= 2;
    // Division truncates towards zero, so negative years are moved down first to land in the right
    // 400-year era.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // Days before a month counted from March: April is month 1 and (153 + 2) / 5 gives 31.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

// Comes to -719162; subtracting it makes 0001-01-01 day 0 of the tick count.
constexpr std::int64_t kEpochDays = DaysFromCivil(1, 1, 1);

struct Parts {
    int Year, Month, Day, Hour, Minute, Second;
    std::int64_t Fraction;  // ticks within the second
};

Parts Split(std::int64_t ticks) {
    const std::int64_t dayTicks = ticks % kTicksPerDay;
    // Counts days from 0000-03-01, undoing DaysFromCivil: tick 0 gives day 306, which ends up as
    // month index 10, day 1, so 0001-01-01.
    std::int64_t days = ticks / kTicksPerDay + kEpochDays + 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460, a 29 February, gives 1459 / 365 =
    // 3, where a plain division would already give year 4.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
    const std::int64_t seconds = dayTicks / DateTime::TicksPerSecond;
    return Parts{year,
                 month,
                 day,
                 static_cast<int>(seconds / 3600),
                 static_cast<int>(seconds / 60 % 60),
                 static_cast<int>(seconds % 60),
                 dayTicks % DateTime::TicksPerSecond};
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads `count` digits at `at` into value; false when they are not all digits.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Accepts no offset, "Z", or a sign with hh:mm up to 14:59. The size is tested first, so the
// indexed characters exist.
bool ReadOffset(std::string_view rest) {
    if (rest.empty() || rest == "Z") {
        return true;
    }
    int hours = 0;
    int minutes = 0;
    return rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':' &&
           ReadDigits(rest, 1, 2, hours) && ReadDigits(rest, 4, 2, minutes) && hours <= 14 &&
           minutes <= 59;
}

// The pattern must take six ints in the order year to second; the fraction is left to the caller.
std::string Format(const char* pattern, const Parts& p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, p.Year, p.Month, p.Day, p.Hour, p.Minute,
                  p.Second);
    return buffer;
}

}  // namespace

DateTime DateTime::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Rounded down to a whole second, so the time_t loses nothing and the rest added below is not
    // negative.
    const auto whole = floor<seconds>(now);
    const std::time_t time = system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&time, &local);
    // std::tm counts years from 1900 and months from 0.
    DateTime result = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, local.tm_sec);
    result.Ticks +=
        duration_cast<duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(now - whole).count();
    return result;
}

// A field past its range carries over: second 60 becomes second 0 of the next minute.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = DaysFromCivil(year, month, day) - kEpochDays;
    return DateTime{days * kTicksPerDay +
                    (std::int64_t{hour} * 3600 + minute * 60 + second) * TicksPerSecond};
}

Result<DateTime> DateTime::ParseIso8601(std::string_view text) {
    const auto bad = [text] {
        return Result<DateTime>::Error("not a date and time of the form yyyy-MM-ddTHH:mm:ss: \"" +
                                       std::string(text.substr(0, 40)) + "\"");
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test stands before the first direct index, so the separators can be read without
    // further checks.
    if (!ReadDigits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' ||
        !ReadDigits(text, 5, 2, month) || text[7] != '-' || !ReadDigits(text, 8, 2, day) ||
        text[10] != 'T' || !ReadDigits(text, 11, 2, hour) || text[13] != ':' ||
        !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second)) {
        return bad();
    }
    // The month is tested before the day because DaysInMonth needs a valid one.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return bad();
    }
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        std::int64_t scale = TicksPerSecond;
        ++at;
        const std::size_t first = at;
        // Each digit is worth a tenth of the one before, so ".5" adds half of TicksPerSecond. An
        // eighth digit is left over for ReadOffset, which refuses it.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 7) {
            scale /= 10;
            fraction += (text[at] - '0') * scale;
            ++at;
        }
        if (at == first) {
            return bad();
        }
    }
    if (!ReadOffset(text.substr(at))) {
        return bad();
    }
    DateTime result = FromParts(year, month, day, hour, minute, second);
    result.Ticks += fraction;
    return result;
}

std::string DateTime::ToIso8601() const {
    const Parts parts = Split(Ticks);
    std::string text = Format("%04d-%02d-%02dT%02d:%02d:%02d", parts);
    if (parts.Fraction != 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, ".%07lld", static_cast<long long>(parts.Fraction));
        std::string_view fraction(digits);
        // Drops trailing zeros: 2500000 ticks give ".2500000", then ".25". The fraction is not
        // zero here, so a digit remains after the point.
        text += fraction.substr(0, fraction.find_last_not_of('0') + 1);
    }
    return text;
}

// ContentText feeds this form into checksum content, so changing it changes that content. The
// month comes first, which does not fit Format's order, and the fraction is dropped.
std::string DateTime::ToGeneralString() const {
    const Parts p = Split(Ticks);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", p.Month, p.Day, p.Year,
                  p.Hour, p.Minute, p.Second);
    return buffer;
}

std::string DateTime::ToCompactString() const {
    return Format("%04d%02d%02d%02d%02d%02d", Split(Ticks));
}

}  // namespace protocol
