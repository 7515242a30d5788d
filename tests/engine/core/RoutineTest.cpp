/*
 * Drives coroutines on a component through a world's frames and checks when they advance, stop and
 * free their locals. Runner supplies the coroutine bodies, which report by appending to its log;
 * the fixture owns the world and steps it. A test starts a body, which runs at once up to its
 * first wait, then steps the world to resume it and compares the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

/// Runs the routines under test and records what they did.
class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    // Logs before it waits, so n entries come from the starting call and the next n - 1 resumes,
    // and "frames done" needs one resume more. Frames(2) started in frame 1 logs frame 1 and frame
    // 2, then finishes in frame 3.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame " + std::to_string(Time::FrameCount()));
            co_await WaitFrame{};
        }
        log.push_back("frames done");
    }
    Routine Scaled(float seconds) {
        co_await WaitSeconds{seconds};
        log.push_back("scaled done");
    }
    Routine Real(float seconds) {
        co_await WaitRealSeconds{seconds};
        log.push_back("real done");
    }
    Routine UntilFlag() {
        // Captures this rather than the flag's value, so a change made by the test between steps
        // is seen at the next check.
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag seen");
    }
    // A condition too large for std::function's inline storage, written inside the
    // co_await (g++ 12 destroys that expression's temporaries twice).
    Routine UntilFlagWithValues(int a, int b, int c) {
        co_await WaitUntil{[this, a, b, c] { return flag && a + b + c == 6; }};
        log.push_back("flag seen");
        // Keeps the routine alive for one more frame after the flag is seen, so its end is a
        // separate resume.
        co_await WaitFrame{};
    }
    Routine Outer() {
        log.push_back("outer begins");
        co_await Frames(2);
        log.push_back("outer ends");
    }
    Routine Immediate() {
        log.push_back("immediate");
        co_return;
    }
    Routine WaitsForImmediate() {
        co_await Immediate();
        log.push_back("no frame lost");
    }
    // Turns destruction of a coroutine's locals into a log entry, which is how the tests see that
    // a suspended routine was really torn down.
    struct Guard {
        std::vector<std::string>* log;
        ~Guard() { log->push_back("guard released"); }
    };
    Routine Guarded() {
        Guard guard{&log};
        // Far longer than the time the tests step through, so the line after it would be reached
        // only if stopping had failed.
        co_await WaitSeconds{100};
        log.push_back("never");
    }
    Routine StopsItself() {
        log.push_back("stopping");
        // Called from inside the running body, which still carries on to its next co_await and is
        // not resumed from there.
        StopAllRoutines();
        co_await WaitFrame{};
        log.push_back("never");
    }
};

class Routines : public ::testing::Test {
protected:
    // Must stay above runner: members are initialised in order, and SceneObject::Create is given
    // no world, so one has to exist already.
    World world;
    Runner& runner = SceneObject::Create("Runner").AddComponent<Runner>();
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            world.Step(dt);
        }
    }
};

TEST_F(Routines, StartRunsSynchronouslyToFirstWaitThenOncePerFrame) {
    world.Step(0.1f);  // frame 1
    runner.StartRoutine(runner.Frames(2));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"frame 1"}));
    Steps(2);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"frame 1", "frame 2", "frames done"}));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(Routines, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
    runner.StartRoutine(runner.Scaled(0.5f));
    runner.StartRoutine(runner.Real(0.5f));
    Time::SetTimeScale(0);
    // Ten steps of 0.1 s take the real wait past 0.5 s, while the scaled one gains nothing.
    Steps(10);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real done"}));
    Time::SetTimeScale(1);
    Steps(4);
    EXPECT_EQ(runner.log.size(), 1u) << "0.4 s of scaled time is not yet 0.5 s";
    Steps(1);
    EXPECT_EQ(runner.log.back(), "scaled done");
}

TEST_F(Routines, ConditionIsCheckedEachFrameAndAtLeastOneFrameIsWaited) {
    runner.flag = true;
    runner.StartRoutine(runner.UntilFlag());
    EXPECT_TRUE(runner.log.empty()) << "even a true condition waits for the next frame";
    Steps(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"flag seen"}));
}

TEST_F(Routines, ConditionWrittenInsideTheAwaitSurvivesTheSuspension) {
    runner.StartRoutine(runner.UntilFlagWithValues(1, 2, 3));
    // Lets the condition fail once, so the closure and its captured 1, 2 and 3 must stay intact
    // across a further frame.
    Steps(1);
    runner.flag = true;
    Steps(2);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"flag seen"}));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(Routines, AwaitingAnotherRoutineWaitsForItsEnd) {
    runner.StartRoutine(runner.Outer());
    Steps(3);
    // No step has run before the start, so the frame counter still reads 0 in the inner routine's
    // first entry.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"outer begins", "frame 0", "frame 1",
                                                    "frames done", "outer ends"}));
    runner.log.clear();
    runner.StartRoutine(runner.WaitsForImmediate());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"immediate", "no frame lost"}));
}

TEST_F(Routines, HandleReportsRunningAndCanBeAwaitedOrStopped) {
    RoutineHandle h = runner.StartRoutine(runner.Guarded());
    EXPECT_TRUE(h.IsRunning());
    runner.StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"guard released"}));
}

TEST_F(Routines, DeactivationAndDestroyStopRoutinesAndReleaseTheirLocals) {
    runner.StartRoutine(runner.Guarded());
    runner.Owner().SetActive(false);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"guard released"}));
    runner.Owner().SetActive(true);
    Steps(2);
    EXPECT_EQ(runner.log.size(), 1u) << "a stopped routine does not come back";

    runner.log.clear();
    runner.StartRoutine(runner.Guarded());
    Destroy(&runner.Owner());
    // From here on runner may refer to a destroyed component, so the check asks the world and
    // leaves runner.log alone.
    world.Step(0.1f);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(Routines, RoutineStoppingItsOwnerEndsAtItsNextWait) {
    runner.StartRoutine(runner.StopsItself());
    Steps(2);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"stopping"}));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(Routines, InactiveComponentCannotStartARoutine) {
    LogCapture log;
    runner.SetEnabled(false);
    RoutineHandle h = runner.StartRoutine(runner.Frames(1));
    EXPECT_FALSE(h.IsRunning());
    // Calling Frames(1) merely creates the coroutine; the refused start means that not even its
    // first entry is written.
    EXPECT_TRUE(runner.log.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not active"));
}

}  // namespace
}  // namespace engine
