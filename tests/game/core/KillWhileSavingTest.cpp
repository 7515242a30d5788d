/*
 * Checks that a process killed in the middle of saving leaves a whole, loadable file behind. In
 * each round a forked child saves without pause, reports through a pipe when ten saves are done,
 * and is ended with SIGKILL, which it cannot catch; the parent then loads what is on disk.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "CoreTestSupport.h"

namespace game {
namespace {

class KillWhileSaving : public testing::CoreTest {};

/// Saves forever with a growing coin count; tells the parent once it is well under way.
[[noreturn]] void SaveUntilKilled(GameData& model, int readyPipe) {
    for (int i = 1;; ++i) {
        // Coins equals the number of the save, so the loaded amount tells which one survived.
        model.Coins = i;
        model.SaveToDevice(true);
        if (i == 10) {
            char ready = 'r';
            ssize_t written = write(readyPipe, &ready, 1);
            static_cast<void>(written);
        }
    }
}

TEST_F(KillWhileSaving, AProcessKilledWhileSavingLeavesALoadableSave) {
    Step();
    Model().Coins = 0;
    ASSERT_TRUE(Model().SaveToDevice(true));
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SaveUntilKilled(Model(), ready[1]);
        }
        // While the parent held this end open, the read below would block forever if the child
        // died before writing.
        close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        close(ready[0]);
        // Land the kill at a different point of a save each round.
        std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // A value the child never saves, so a load that set nothing would be noticed.
        Model().Coins = -1;
        engine::LogCapture log;
        EXPECT_TRUE(Model().LoadFromDevice(true));
        EXPECT_GE(Model().Coins, 10) << "one of the child's saves, whole";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
        EXPECT_TRUE(SaveFilesWith("corrupt").empty());
    }
}

}  // namespace
}  // namespace game
