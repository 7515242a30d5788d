#pragma once

#include <string>

namespace dermaga::test {

/// What a shell command did: its exit code (-1 when it could not start or did not exit) and
/// what it printed.
struct CommandRun {
    int exitCode = -1;
    std::string output;
};

/// Runs `command` through the shell and collects its standard output (add `2>&1` for its
/// errors too).
CommandRun RunCommand(const std::string& command);

}  // namespace dermaga::test
