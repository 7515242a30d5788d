/*
 * Runs a program through posix_spawnp and collects its output through a pipe without blocking the
 * caller's frames. Start returns an object that owns the process id and the read end of the pipe;
 * Poll drains the pipe and checks for the end, after which the exit code is valid. Moving hands
 * both over, and Release stops a running program and closes the pipe.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace engine {

Result<ChildProcess> ChildProcess::Start(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         const std::filesystem::path& workingDir) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of started programs; the copies that dup2 makes as
    // standard output and error lose the flag and stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return Result<ChildProcess>::Error(std::string("cannot make a pipe: ") +
                                           std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete before this loop and
    // unchanged until the spawn.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies. While this one stayed open, the pipe could never report end of
    // file.
    close(fds[1]);
    // posix_spawnp returns the error number itself, so errno is not used here.
    if (spawned != 0) {
        close(fds[0]);
        return Result<ChildProcess>::Error("cannot start " + program + ": " +
                                           std::strerror(spawned));
    }
    // Affects the read end alone: Poll never waits for output, while the program's writes still
    // block normally.
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    return ChildProcess(pid, fds[0]);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      outputFd_(std::exchange(other.outputFd_, -1)),
      ended_(other.ended_),
      exitCode_(other.exitCode_),
      output_(std::move(other.output_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        Release();
        pid_ = std::exchange(other.pid_, -1);
        outputFd_ = std::exchange(other.outputFd_, -1);
        ended_ = other.ended_;
        exitCode_ = other.exitCode_;
        output_ = std::move(other.output_);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    Release();
}

void ChildProcess::Release() {
    // A process already reaped must not be signalled, since its id may belong to another one by
    // now, and kill with -1 would reach every process we may signal.
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGTERM);
        // Reaps the process so that no zombie remains; this blocks until the program has ended.
        waitpid(pid_, nullptr, 0);
    }
    if (outputFd_ >= 0) {
        close(outputFd_);
    }
    pid_ = -1;
    outputFd_ = -1;
}

void ChildProcess::ReadAvailable() {
    char buffer[4096];
    while (outputFd_ >= 0) {
        const ssize_t n = read(outputFd_, buffer, sizeof buffer);
        if (n > 0) {
            output_.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Nothing more for now (EAGAIN), or the program closed its end.
            break;
        }
    }
}

bool ChildProcess::Poll() {
    // Once reaped, the process must not be waited for again, so later calls return here.
    if (ended_ || pid_ <= 0) {
        return true;
    }
    // Emptied on each call while it runs, because a program that fills the pipe would block in its
    // write and never end.
    ReadAvailable();
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) {
        return false;
    }
    ended_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // What it wrote just before it ended is still in the pipe.
    ReadAvailable();
    return true;
}

}  // namespace engine
