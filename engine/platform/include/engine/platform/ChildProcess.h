#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// A program run beside the game on the desktop (development tools such as the dialogue
/// compiler): started at once and polled every frame, never waited for, so the frame loop
/// keeps running while it works. Its standard output and errors are collected together.
class ChildProcess {
public:
    /// Starts `program` (looked up on PATH) with `arguments` in `workingDir`.
    static Result<ChildProcess> Start(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::filesystem::path& workingDir);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// A program still running is stopped: nothing outlives its owner.
    ~ChildProcess();

    /// Reads what the program wrote since the last call; true once it has ended.
    bool Poll();
    /// The exit code once Poll said the program ended; -1 when a signal ended it.
    int ExitCode() const { return exitCode_; }
    /// Everything it wrote so far.
    const std::string& Output() const { return output_; }

private:
    ChildProcess(int pid, int outputFd) : pid_(pid), outputFd_(outputFd) {}
    void ReadAvailable();
    void Release();

    int pid_ = -1;
    int outputFd_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
    std::string output_;
};

}  // namespace engine
