/*
 * Runs other programs for the tests in two ways. RunProcess feeds a program its input, collects
 * both outputs and waits for the end; ChildProcess leaves it running so that a test can read
 * lines, send signals and wait later. Both spawn with close-on-exec pipes and report the end
 * through ExitCode.
 */
#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace gameserver::test {
namespace {

// The pointers lead into argv's strings, so argv must outlive them unchanged. The closing null
// marks the end of the list for posix_spawn.
std::vector<char*> Arguments(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& argument : argv) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Follows the shell's convention: exit(3) gives 3, death by SIGKILL (9) gives 137.
int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// Input, output and errors are moved at the same time, by two threads and the caller. One after
// the other could deadlock: a child blocked on a full error pipe would never finish the output
// being read.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input) {
    int in[2], out[2], err[2];
    // Without close-on-exec the child would also hold the write end of its own input and never see
    // it end.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
        ::pipe2(err, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    pid_t pid = -1;
    auto args = Arguments(argv);
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    ProcessResult result;
    if (spawned != 0) {
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        result.Err = "cannot start " + argv[0];
        return result;
    }
    // Closing the pipe afterwards tells the child its input is over, even when the input is empty.
    std::thread writer([fd = in[1], &input] {
        std::size_t done = 0;
        while (done < input.size()) {
            const ssize_t wrote = ::write(fd, input.data() + done, input.size() - done);
            if (wrote <= 0) {
                break;
            }
            // A write may take just part of the data, so the next one continues where it stopped.
            done += static_cast<std::size_t>(wrote);
        }
        ::close(fd);
    });
    std::thread errors([fd = err[0], &result] { result.Err = ReadAll(fd); });
    result.Out = ReadAll(out[0]);
    writer.join();
    errors.join();
    ::close(out[0]);
    ::close(err[0]);
    // Waiting comes after the pipes are drained, since a child stuck on a full pipe would not
    // exit.
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.ExitCode = ExitCode(status);
    return result;
}

// Just the standard output is piped; input and errors stay those of the test process.
ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    auto args = Arguments(argv);
    const int spawned = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
    if (spawned != 0) {
        pid_ = -1;
        // Marked as ended, so Signal, Wait and the destructor leave the process calls out.
        ended_ = true;
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    ::close(out_);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // One read may bring several lines: "a\nb\n" returns "a" and keeps "b\n" for the next
        // call.
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        // Recomputed each round, so output that trickles in without a newline cannot stretch the
        // timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd ready{out_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            // Covers a timeout as well as an interrupted poll; the deadline check above decides
            // which ends the wait.
            continue;
        }
        char buffer[1024];
        const ssize_t got = ::read(out_, buffer, sizeof buffer);
        if (got <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

void ChildProcess::Signal(int signal) const {
    // Once the child has been waited for, its pid may belong to another process.
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, signal);
    }
}

int ChildProcess::Wait() {
    // A repeated call returns the stored code, as a second waitpid would find no child.
    if (pid_ <= 0 || ended_) {
        return exitCode_;
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ended_ = true;
    exitCode_ = ExitCode(status);
    return exitCode_;
}

}  // namespace gameserver::test
