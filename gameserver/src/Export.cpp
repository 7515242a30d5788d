/*
 * Renders session results as a CSV table or as an HTML page that needs no other files. Both forms
 * build the whole text in memory, look event names up in a separate list and show absent values as
 * absent, not as 0. Stored texts pass through CsvField or Html on their way out. ResultsHtml
 * groups the rows by event and has EventSection append a summary and a detail table for each
 * group.
 */
#include "gameserver/Export.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "Csv.h"

namespace gameserver {
namespace {

// An id that is not in the list gives an empty name; the CSV cell is then empty and the HTML
// heading shows the number alone.
std::string EventName(const std::vector<store::Event>& events, std::int64_t id) {
    for (const store::Event& event : events) {
        if (event.Id == id) {
            return event.Name;
        }
    }
    return {};
}

// An absent value becomes an empty cell, which keeps it apart from a real 0.
std::string Optional(const std::optional<std::int64_t>& value) {
    return value ? std::to_string(*value) : std::string();
}

std::string OptionalTime(const std::optional<std::int64_t>& value) {
    return value ? IsoUtc(*value) : std::string();
}

// Escapes text for element content and for quoted attributes. Each character is looked at once, so
// the "&" of an inserted entity is not escaped again: "a<b" becomes "a&lt;b". The bytes of
// multi-byte UTF-8 characters match no case and pass unchanged.
std::string Html(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Hours are not wrapped into days: 3725 gives "1h 02m 05s" and 90000 gives "25h 00m 00s".
std::string Duration(std::int64_t seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%lldh %02lldm %02llds",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// The mean with one decimal, so a sum of 10 over 3 gives "3.3". With no values it gives a dash
// instead of dividing by zero. The dash is an HTML entity, so the result goes into the page
// without passing through Html.
std::string Average(double sum, int count) {
    if (count == 0) {
        return "&ndash;";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", sum / count);
    return text;
}

constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:2em;color:#222}"
    "table{border-collapse:collapse;margin:0.5em 0 1.5em}"
    "th,td{border:1px solid #bbb;padding:0.2em 0.6em;text-align:right}"
    "th{background:#eee}td.t{text-align:left}"
    "@media print{body{margin:0}}";

// Per-session sums of one event for the summary table.
struct SessionSums {
    // Scored and Played are counted apart because a row can have points without a play time, or
    // the reverse. Each is the divisor for its own sums.
    int Scored = 0;
    int Played = 0;
    std::array<double, 5> Points{};
    double Duration = 0;
};

// Appends one event's heading and tables to page. The rows are borrowed pointers and must stay
// valid during the call.
void EventSection(std::string& page, std::int64_t eventId, const std::string& name,
                  const std::vector<const store::SessionResult*>& rows) {
    // A set, so that an employee with several sessions is counted once.
    std::set<std::string> employees;
    std::map<std::int64_t, SessionSums> sessions;
    for (const store::SessionResult* row : rows) {
        employees.insert(row->Wemp);
        // The first row of a session creates its sums at zero, so a session with neither points
        // nor play time still gets a line. The map also puts the sessions in ascending order.
        SessionSums& sums = sessions[row->SessionId];
        if (row->Points) {
            ++sums.Scored;
            for (std::size_t i = 0; i < 5; ++i) {
                sums.Points[i] += static_cast<double>((*row->Points)[i]);
            }
        }
        if (row->DurationSeconds) {
            ++sums.Played;
            sums.Duration += static_cast<double>(*row->DurationSeconds);
        }
    }
    page += "<h2>Event " + std::to_string(eventId) + (name.empty() ? "" : ": " + Html(name)) +
            "</h2>\n<p>" + std::to_string(employees.size()) + " employees</p>\n";
    page +=
        "<table><tr><th>Session</th><th>Scored</th><th>K</th><th>L</th><th>M</th><th>P</th>"
        "<th>R</th><th>Average play time</th></tr>\n";
    for (const auto& [session, sums] : sessions) {
        page += "<tr><td>" + std::to_string(session) + "</td><td>" + std::to_string(sums.Scored) +
                "</td>";
        for (const double points : sums.Points) {
            page += "<td>" + Average(points, sums.Scored) + "</td>";
        }
        // The cast drops the fraction of a second: play times of 100 and 101 average 100.5, shown
        // as "0h 01m 40s".
        page +=
            "<td>" +
            (sums.Played == 0 ? std::string("&ndash;")
                              : Duration(static_cast<std::int64_t>(sums.Duration / sums.Played))) +
            "</td></tr>\n";
    }
    page +=
        "</table>\n<table><tr><th>Employee</th><th>Name</th><th>Branch</th><th>Division</th>"
        "<th>Session</th><th>K</th><th>L</th><th>M</th><th>P</th><th>R</th>"
        "<th>Play time</th><th>Scores submitted</th></tr>\n";
    // One line for each row, in the order of the results passed in.
    for (const store::SessionResult* row : rows) {
        page += "<tr><td class=\"t\">" + Html(row->Wemp) + "</td><td class=\"t\">" +
                Html(row->Name) + "</td><td class=\"t\">" + Html(row->BranchId) +
                "</td><td class=\"t\">" + Html(row->DivisionId) + "</td><td>" +
                std::to_string(row->SessionId) + "</td>";
        for (std::size_t i = 0; i < 5; ++i) {
            page +=
                "<td>" + (row->Points ? std::to_string((*row->Points)[i]) : "&ndash;") + "</td>";
        }
        page += "<td>" + (row->DurationSeconds ? Duration(*row->DurationSeconds) : "&ndash;") +
                "</td><td>" + (row->ScoreSubmittedAt ? IsoUtc(*row->ScoreSubmittedAt) : "&ndash;") +
                "</td></tr>\n";
    }
    page += "</table>\n";
}

}  // namespace

std::string IsoUtc(std::int64_t unixSeconds) {
    const std::chrono::sys_seconds time{std::chrono::seconds(unixSeconds)};
    // floor rounds towards the past, also before 1970, so the time of day is never negative: -1
    // gives day -1 and 23:59:59, written "1969-12-31T23:59:59Z". A plain cast would round towards
    // zero.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{time - days};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

// Writes a header and then one line per result, in the given order, with CRLF line ends as in RFC
// 4180.
std::string ResultsCsv(const std::vector<store::SessionResult>& results,
                       const std::vector<store::Event>& events) {
    std::string csv =
        "event_id,event_name,wemp,name,gender,branch_id,division_id,session_id,k_point,l_point,"
        "m_point,p_point,r_point,duration_seconds,average_duration_seconds,score_submitted_at,"
        "play_session_submitted_at\r\n";
    for (const store::SessionResult& row : results) {
        // The cells must follow the header's order: these 8, then the 5 points, then 2 durations
        // and 2 times, 17 in all.
        std::vector<std::string> cells = {std::to_string(row.EventId),
                                          EventName(events, row.EventId),
                                          row.Wemp,
                                          row.Name,
                                          row.Gender,
                                          row.BranchId,
                                          row.DivisionId,
                                          std::to_string(row.SessionId)};
        for (std::size_t i = 0; i < 5; ++i) {
            // A row without a score still adds five empty cells; otherwise the later columns would
            // shift to the left.
            cells.push_back(row.Points ? std::to_string((*row.Points)[i]) : "");
        }
        cells.push_back(Optional(row.DurationSeconds));
        cells.push_back(Optional(row.AverageDurationSeconds));
        cells.push_back(OptionalTime(row.ScoreSubmittedAt));
        cells.push_back(OptionalTime(row.PlaySessionSubmittedAt));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                csv += ',';
            }
            // Numbers and times pass through CsvField as well; they hold nothing that needs quotes
            // and come out unchanged.
            csv += CsvField(cells[i]);
        }
        csv += "\r\n";
    }
    return csv;
}

// The time of generation is a parameter and no clock is read, so the same input gives the same
// page.
std::string ResultsHtml(const std::vector<store::SessionResult>& results,
                        const std::vector<store::Event>& events, std::int64_t generatedAt) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<title>Dermaga assessment results</title><style>" +
        std::string(kStyle) + "</style></head><body>\n" +
        "<h1>Dermaga assessment results</h1>\n<p>Generated " + IsoUtc(generatedAt) + ", " +
        std::to_string(results.size()) + " result rows.</p>\n";
    // Groups pointers instead of copying rows, which works because results outlives the map.
    // Events come out in ascending id order, and rows keep their order within an event. An event
    // without rows gets no section.
    std::map<std::int64_t, std::vector<const store::SessionResult*>> byEvent;
    for (const store::SessionResult& row : results) {
        byEvent[row.EventId].push_back(&row);
    }
    if (byEvent.empty()) {
        page += "<p>No scores or play sessions have been submitted yet.</p>\n";
    }
    for (const auto& [eventId, rows] : byEvent) {
        EventSection(page, eventId, EventName(events, eventId), rows);
    }
    return page + "</body></html>\n";
}

}  // namespace gameserver
