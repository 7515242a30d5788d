#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// The engine log (spdlog underneath). Texts are passed as they stand: the game's diagnostics
/// are fixed English lines, so there is no formatting here.
namespace Log {
/// Detail for whoever debugs; the console shows it only when its level is lowered to Debug.
void Debug(std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
/// Lowest level that reaches the console (captures see everything).
void SetConsoleLevel(LogLevel level);
}  // namespace Log

/// One captured log line.
struct LogEntry {
    LogLevel level;
    std::string text;
};

/// Records every log line written while it exists (tests read what the game logged).
/// Captures nest; each sees the lines written during its own lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// True when a line of this level (any level when omitted) contains `fragment`.
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    /// Number of lines of the given level.
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
};

}  // namespace engine
