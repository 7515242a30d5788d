/*
 * Runs the built game as a separate process with a play script and checks its exit status and
 * printed output. Each test hands its script to Play, which starts the binary and returns a
 * GameRun, and Has then searches the captured text for fragments.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testsupport/RunCommand.h"
#include "testsupport/TempFolder.h"

namespace {

using GameRun = dermaga::test::CommandRun;

class PlayScriptCommandTest : public ::testing::Test {
protected:
    /// Runs the demo harbour headless on a fresh data folder with the script `text`.
    GameRun Play(const std::string& text) {
        std::filesystem::path script = folder / "t.play";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the game opens it.
        std::ofstream(script) << text;
        // Standard error is merged into standard output, so run.output holds both.
        std::string command =
            std::string(DERMAGA_BINARY) + " --headless --dev-scene harbour --data-dir '" +
            (folder / "data").string() + "' --play-script '" + script.string() + "' 2>&1";
        return dermaga::test::RunCommand(command);
    }

    static bool Has(const GameRun& run, const std::string& fragment) {
        return run.output.find(fragment) != std::string::npos;
    }

    dermaga::test::TempFolder folder;
};

TEST_F(PlayScriptCommandTest, AMalformedScriptIsRefusedBeforeTheGameStarts) {
    GameRun run = Play("wait-until scene DemoHarbour\n# fine so far\ntapp Ulangi\nwait 1\n");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Has(run, "t.play:3: unknown command \"tapp\": tapp Ulangi")) << run.output;
    EXPECT_FALSE(Has(run, "Data folder")) << "nothing started: " << run.output;
    EXPECT_FALSE(Has(run, "play: line")) << run.output;
}

TEST_F(PlayScriptCommandTest, AFailedCheckEndsTheGameWithExitStatus1AndShowsTheScreen) {
    // The 0.5 s wait ends at frame 30, which is 60 frames a second, and the last line would print
    // "play: never" if the script ran on past the failed check.
    GameRun run = Play("wait 0.5\nexpect text Status \"Kapal bersandar\"\nlog never\n");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Has(run,
                    "play: line 2 failed (frame 30, 0.500 s): expect text Status \"Kapal "
                    "bersandar\"\n  expected: \"Canvas/Panel/Status\" showing \"Kapal "
                    "bersandar\"\n  found: \"Menunggu kapal...\"\n"))
        << run.output;
    EXPECT_TRUE(Has(run, "    Canvas/Controls/Restart/Label: \"Ulangi\"\n")) << run.output;
    EXPECT_FALSE(Has(run, "play: never")) << run.output;
}

}  // namespace
