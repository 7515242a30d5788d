#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameserver/store/Records.h"

namespace gameserver {

/// Results as CSV: a header, then one row per employee, event and session with the five
/// category scores, the play durations and the submission times (ISO 8601, UTC). Missing
/// submissions leave their cells empty.
std::string ResultsCsv(const std::vector<store::SessionResult>& results,
                       const std::vector<store::Event>& events);

/// A self-contained one-page HTML summary of the results for assessors: per event the number
/// of employees, the average category scores per session and a table of every row.
std::string ResultsHtml(const std::vector<store::SessionResult>& results,
                        const std::vector<store::Event>& events, std::int64_t generatedAt);

/// Unix seconds as "yyyy-MM-ddTHH:mm:ssZ".
std::string IsoUtc(std::int64_t unixSeconds);

}  // namespace gameserver
