/*
 * Reads and writes CSV text. ParseCsv walks the text once, with flags for where it stands in a
 * field, while CsvField quotes a single field and leaves commas and line ends to its caller.
 */
#include "Csv.h"

namespace gameserver {

Result<std::vector<CsvRecord>> ParseCsv(std::string_view text) {
    std::vector<CsvRecord> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    // True from a closing quote to the next comma or line end; other text there is an error.
    bool afterQuote = false;
    // Tells an empty last field from a blank line: "a," gives two fields, while an empty line
    // gives no record.
    bool fieldStarted = false;
    int line = 1;
    int recordLine = 1;
    auto endRecord = [&] {
        if (fieldStarted || !record.empty()) {
            record.push_back(std::move(field));
            records.push_back(CsvRecord{recordLine, std::move(record)});
        }
        // A moved-from string or vector has no certain content, so both are cleared before reuse.
        record.clear();
        field.clear();
        fieldStarted = false;
        afterQuote = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                // Line breaks inside quotes advance line but not recordLine, which keeps the
                // record's first line.
                line += c == '\n';
                field += c;
            }
            continue;
        }
        if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = true;
            afterQuote = false;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            // Steps over the CR of a CRLF; the loop's increment then passes the LF.
            i += c == '\r';
            endRecord();
            recordLine = ++line;
        } else if (afterQuote) {
            return Status::Error("line " + std::to_string(line) +
                                 ": text after the closing quote of a field");
        } else if (c == '"' && field.empty()) {
            quoted = true;
            fieldStarted = true;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        return Status::Error("line " + std::to_string(line) + ": a quoted field is never closed");
    }
    // Takes in a last line that has no line end.
    endRecord();
    return records;
}

std::string CsvField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(field);
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace gameserver
