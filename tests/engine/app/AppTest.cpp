/*
 * Runs App with a fake clock, recording backends and probe components, and checks how many frames
 * run, which delta time a frame sees and in what order the loop calls out. The probes act from
 * inside a frame through static calls such as Application::Quit and Prefs::SetInt. The recording
 * backend and driver append to one vector owned by the test, so a single list shows how their
 * calls interleave. Each test creates its World before the objects in it, and objects exist before
 * Run starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/TempFolder.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

/// Time that passes only when a frame works or the loop sleeps.
class FakeClock : public FrameClock {
public:
    // Starts well away from zero, so a loop that took the clock's reading itself for elapsed time
    // would show in the deltas.
    double now = 100;
    double Now() override { return now; }
    // The max keeps time from running backwards when the deadline has already passed: at 100.07,
    // sleeping until 100.05 leaves 100.07.
    void SleepUntil(double seconds) override { now = std::max(now, seconds); }
};

/// Records each frame's time and does what the test asks on a given frame.
class FrameProbe : public Component {
public:
    // Gets one entry per Update, so its size is also the number of frames seen so far.
    std::vector<float> deltas;
    // Not owned. While it is null, workSeconds has no effect.
    FakeClock* clock = nullptr;
    std::vector<double> workSeconds;  // per frame, how long Update "takes"
    int quitOnFrame = 0;

protected:
    void Update() override {
        deltas.push_back(Time::UnscaledDeltaTime());
        std::size_t frame = deltas.size() - 1;
        // Frames past the end of workSeconds take no time at all.
        if (clock && frame < workSeconds.size()) {
            clock->now += workSeconds[frame];
        }
        // Counts frames from 1. The entry pushed above makes the size at least 1, so the default
        // of 0 never asks to quit.
        if (static_cast<int>(deltas.size()) == quitOnFrame) {
            Application::Quit();
        }
    }
};

/// Logs the calls the loop makes.
class RecordingBackend : public AppBackend {
public:
    // The log is held by reference and must outlive the backend, which App owns.
    explicit RecordingBackend(std::vector<std::string>& calls, Status openResult = {})
        : calls_(calls), openResult_(std::move(openResult)) {}
    Status Open(World&) override {
        calls_.push_back("open");
        return openResult_;
    }
    void PollEvents(World& world) override {
        calls_.push_back("poll");
        // Two entries mean "open" and this first "poll", so the key goes down once. With a frame
        // driver in the log the first poll is the third entry, and no key is pressed.
        if (calls_.size() == 2) {
            world.Service<InputState>().KeyDown(Key::Space);
        }
    }
    void Present(World&) override {
        // Asks for the key's down edge after the frame has run, so only the frame that received
        // the press logs "present space".
        calls_.push_back(Input::GetKeyDown(Key::Space) ? "present space" : "present");
    }
    void Close(World&) override { calls_.push_back("close"); }

private:
    std::vector<std::string>& calls_;
    Status openResult_;
};

AppOptions FixedStep(float seconds) {
    AppOptions options;
    options.clock = ClockMode::FixedStep;
    options.fixedFrameSeconds = seconds;
    return options;
}

TEST(App, FixedStepRunsToTheFrameOrTimeLimit) {
    struct Case {
        std::int64_t maxFrames;
        double maxSeconds;
        std::int64_t expectedFrames;
    };
    // A limit of 0 is no limit. The second case runs 1.0 / 0.1 = 10 frames; in the third the frame
    // limit is reached first, after 0.3 s.
    for (Case c : {Case{5, 0, 5}, Case{0, 1.0, 10}, Case{3, 1.0, 3}}) {
        World world;
        auto& probe = SceneObject::Create("Probe").AddComponent<FrameProbe>();
        AppOptions options = FixedStep(0.1f);
        options.maxFrames = c.maxFrames;
        options.maxSeconds = c.maxSeconds;
        App app(world, std::make_unique<HeadlessBackend>(), options);
        ASSERT_TRUE(app.Run());
        EXPECT_EQ(app.FramesRun(), c.expectedFrames);
        EXPECT_EQ(probe.deltas, std::vector<float>(c.expectedFrames, 0.1f));
    }
}

TEST(App, StopsAfterTheFrameThatAskedToQuit) {
    World world;
    auto& probe = SceneObject::Create("Probe").AddComponent<FrameProbe>();
    // No frame or time limit is set, so the request to quit is what ends this run. The third frame
    // still completes and is counted.
    probe.quitOnFrame = 3;
    App app(world, std::make_unique<HeadlessBackend>(), FixedStep(0.02f));
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(app.FramesRun(), 3);
}

TEST(App, RealTimeFramesArePacedToTheTargetRateAndStallsAreCapped) {
    World world;
    auto clock = std::make_unique<FakeClock>();
    auto& probe = SceneObject::Create("Probe").AddComponent<FrameProbe>();
    // Taken before the clock is moved into App. Moving the unique_ptr leaves the object where it
    // is, so the pointer stays good while App owns it.
    probe.clock = clock.get();
    // Work done in one frame shows in the next frame's delta: 0.05 in frame 2 gives frame 3 its
    // 0.05, and 2.0 in frame 3 gives frame 4 the cap of 0.25. Frame 1 has nothing before it and
    // gets the target time, 1/50 s.
    probe.workSeconds = {0.001, 0.05, 2.0, 0.001, 0.001};
    Application::SetTargetFrameRate(50);

    AppOptions options;  // real time
    options.maxFrames = 5;
    options.maxFrameSeconds = 0.25f;
    App app(world, std::make_unique<HeadlessBackend>(), options, std::move(clock));
    ASSERT_TRUE(app.Run());

    // A quick frame is padded to 1/50 s; a slow one lasts as long as it took; a stall counts
    // as the cap.
    std::vector<float> expected{0.02f, 0.02f, 0.05f, 0.25f, 0.02f};
    ASSERT_EQ(probe.deltas.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(probe.deltas[i], expected[i], 1e-5) << "frame " << i + 1;
    }
}

TEST(App, BackendIsPolledBeforeEachFrameAndItsEventsReachThatFrame) {
    World world;
    std::vector<std::string> calls;
    AppOptions options = FixedStep(0.02f);
    options.maxFrames = 2;
    App app(world, std::make_unique<RecordingBackend>(calls), options);
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "poll", "present space", "poll", "present",
                                               "close"}));
}

/// Logs its calls into the backend's log.
class RecordingDriver : public FrameDriver {
public:
    explicit RecordingDriver(std::vector<std::string>& calls) : calls_(calls) {}
    void BeforeFrame(World&) override { calls_.push_back("driver"); }

private:
    std::vector<std::string>& calls_;
};

TEST(App, TheFrameDriverActsBeforeTheBackendIsPolled) {
    World world;
    std::vector<std::string> calls;
    AppOptions options = FixedStep(0.02f);
    options.maxFrames = 2;
    // App is given a plain pointer, so the driver is declared before it and outlives it.
    RecordingDriver driver(calls);
    App app(world, std::make_unique<RecordingBackend>(calls), options);
    app.SetFrameDriver(&driver);
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "driver", "poll", "present", "driver",
                                               "poll", "present", "close"}));
}

TEST(App, BackendThatCannotOpenStopsTheRunWithItsReason) {
    World world;
    std::vector<std::string> calls;
    App app(world, std::make_unique<RecordingBackend>(calls, Status::Error("no display")),
            FixedStep(0.02f));
    Status run = app.Run();
    EXPECT_EQ(run.Message(), "no display");
    // There is no "close" here: a backend that failed to open is neither polled nor closed.
    EXPECT_EQ(calls, std::vector<std::string>{"open"});
    EXPECT_EQ(app.FramesRun(), 0);
}

/// Changes a preference on its first frame.
class SetsPreference : public Component {
protected:
    void Start() override { Prefs::SetInt("MusicOn", 0); }
};

TEST(App, PreferencesAreSavedAtTheEndOfTheRun) {
    dermaga::test::TempFolder folder;
    World world;
    // Points the data and config folders into the temporary folder, so the preferences written by
    // the run end up there.
    world.Service<Platform>().Configure({folder / "data", folder / "config", {}});
    SceneObject::Create("Settings").AddComponent<SetsPreference>();
    AppOptions options = FixedStep(0.02f);
    options.maxFrames = 1;
    App app(world, std::make_unique<HeadlessBackend>(), options);
    ASSERT_TRUE(app.Run());
    // App is still alive at this point, so the file must come from Run itself and not from App's
    // destructor.
    EXPECT_TRUE(std::filesystem::exists(folder / "config/prefs.json"));
}

}  // namespace
}  // namespace engine
