#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gameserver/store/Result.h"

namespace gameserver {

/// One CSV record and the line it starts on (from 1).
struct CsvRecord {
    int Line = 0;
    std::vector<std::string> Fields;
};

/// The records of a CSV text (RFC 4180: quoted fields may hold commas, line breaks and doubled
/// quotes; lines end with LF or CRLF). Blank lines are skipped. Fails on a quote that is never
/// closed or text after a closing quote, naming the line.
Result<std::vector<CsvRecord>> ParseCsv(std::string_view text);

/// The field as CSV: quoted when it holds a comma, quote or line break.
std::string CsvField(std::string_view field);

}  // namespace gameserver
