#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace gameserver::test {

/// What a finished program returned and printed.
struct ProcessResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

/// Runs a program (no shell) with the given standard input and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = {});

/// A program running in the background whose standard output is read line by line; its
/// standard error goes to the test's. Killed with SIGKILL when still running at destruction.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The next line of its output, or nothing when it ends or the time is up.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    /// Sends a signal.
    void Signal(int signal) const;
    /// Waits for it to end; its exit code, or 128 + the signal that ended it.
    int Wait();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    bool ended_ = false;
    int exitCode_ = -1;
};

}  // namespace gameserver::test
