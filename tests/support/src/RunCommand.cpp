/*
 * Runs a shell command through a pipe, reading its output to the end before collecting its exit
 * status.
 */
#include "testsupport/RunCommand.h"

#include <sys/wait.h>

#include <cstdio>

namespace dermaga::test {

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    // A command killed by a signal gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace dermaga::test
