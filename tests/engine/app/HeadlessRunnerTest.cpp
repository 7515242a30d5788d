/*
 * Drives a World through HeadlessRunner and checks what its scripted input looks like to a
 * component, frame by frame. The input helpers step the world themselves, so the number of frames
 * InputProbe recorded tells how long a gesture took. Other tests cover waiting on a condition with
 * a frame limit, the fixed frame time, and finding and describing objects by their path in the
 * scene tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

/// Records, frame by frame, what input a component sees.
class InputProbe : public Component {
public:
    struct Frame {
        std::vector<Touch> touches;
        bool pointerDown = false, pointerUp = false, escapeDown = false, escapeUp = false;
        std::string typed;
    };
    // One entry per Update, so index 0 is the first frame stepped after the fixture was built.
    std::vector<Frame> frames;

protected:
    void Update() override {
        Frame frame;
        for (int i = 0; i < Input::GetTouchCount(); ++i) {
            frame.touches.push_back(Input::GetTouch(i));
        }
        frame.pointerDown = Input::GetMouseButtonDown(0);
        frame.pointerUp = Input::GetMouseButtonUp(0);
        frame.escapeDown = Input::GetKeyDown(Key::Escape);
        frame.escapeUp = Input::GetKeyUp(Key::Escape);
        frame.typed = Input::InputString();
        frames.push_back(frame);
    }
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    World world;
    HeadlessRunner runner{world};
    // Members are initialised in declaration order: the world has to exist before the runner
    // refers to it and before Create, which is not told which world to use.
    InputProbe& probe = SceneObject::Create("Probe").AddComponent<InputProbe>();
};

TEST_F(HeadlessRunnerTest, StepUntilCountsFramesAndGivesUpAtTheLimit) {
    // The result is the number of frames stepped until the condition held, here 3.
    Result<int> met = runner.StepUntil([] { return Time::FrameCount() == 3; }, 10);
    ASSERT_TRUE(met) << met.Message();
    EXPECT_EQ(met.Value(), 3);

    Result<int> already = runner.StepUntil([] { return true; }, 10);
    // The condition is tested before the first step, so one that already holds costs no frame.
    EXPECT_EQ(already.Value(), 0);

    Result<int> never = runner.StepUntil([] { return false; }, 5);
    ASSERT_FALSE(never);
    EXPECT_NE(never.Message().find("5 frames"), std::string::npos);
    // 3 + 0 + 5: a wait that gives up has still advanced the world by its whole limit.
    EXPECT_EQ(Time::FrameCount(), 8);
}

TEST_F(HeadlessRunnerTest, StepsUseTheFixedFrameTime) {
    runner.StepSeconds(1.0f);
    // One second at 1/60 s a frame is exactly 60 frames; rounding must not add or drop one.
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60);
}

TEST_F(HeadlessRunnerTest, TapBeginsOnOneFrameAndEndsOnTheNext) {
    runner.Tap({300, 400});
    // Tap has already stepped two frames, one for the press and one for the release. This third
    // one shows that the touch is gone afterwards.
    runner.Step();
    ASSERT_EQ(probe.frames.size(), 3u);
    ASSERT_EQ(probe.frames[0].touches.size(), 1u);
    EXPECT_EQ(probe.frames[0].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(probe.frames[0].touches[0].position, (Vec2{300, 400}));
    EXPECT_TRUE(probe.frames[0].pointerDown);
    ASSERT_EQ(probe.frames[1].touches.size(), 1u);
    EXPECT_EQ(probe.frames[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(probe.frames[1].pointerUp);
    EXPECT_TRUE(probe.frames[2].touches.empty());
}

TEST_F(HeadlessRunnerTest, DragMovesEveryFrameAndItsDeltasAddUpToTheDistance) {
    runner.Drag({100, 100}, {160, 40}, 3);
    // One frame to begin, three moves and one to end.
    ASSERT_EQ(probe.frames.size(), 5u);
    std::vector<TouchPhase> phases;
    Vec2 travelled;
    for (const auto& frame : probe.frames) {
        ASSERT_EQ(frame.touches.size(), 1u);
        phases.push_back(frame.touches[0].phase);
        travelled += frame.touches[0].deltaPosition;
    }
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                       TouchPhase::Moved, TouchPhase::Ended}));
    // The sum would be off if the first frame counted a jump to the start or the last frame
    // repeated a move.
    EXPECT_EQ(travelled, (Vec2{60, -60}));
    // A third of the way: 100 + 60/3 = 120 and 100 - 60/3 = 80.
    EXPECT_EQ(probe.frames[1].touches[0].position, (Vec2{120, 80}));
}

TEST_F(HeadlessRunnerTest, PinchMovesTwoFingersApartAroundTheCentre) {
    runner.Pinch({500, 300}, 100, 300, 4);
    // Begin, four moves and end. Each move widens the gap by (300 - 100) / 4 = 50, so it is 150
    // after the first.
    ASSERT_EQ(probe.frames.size(), 6u);
    auto distance = [](const InputProbe::Frame& frame) {
        return (frame.touches[1].position - frame.touches[0].position).Length();
    };
    for (const auto& frame : probe.frames) {
        ASSERT_EQ(frame.touches.size(), 2u);
        EXPECT_EQ((frame.touches[0].position + frame.touches[1].position) / 2, (Vec2{500, 300}));
    }
    EXPECT_FLOAT_EQ(distance(probe.frames.front()), 100);
    EXPECT_FLOAT_EQ(distance(probe.frames[1]), 150);
    EXPECT_FLOAT_EQ(distance(probe.frames.back()), 300);
    EXPECT_EQ(probe.frames.back().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(probe.frames.back().touches[1].phase, TouchPhase::Ended);
}

TEST_F(HeadlessRunnerTest, BackKeyIsDownOnOneFrameAndUpOnTheNext) {
    runner.PressKey(Key::Escape);
    runner.Type("halo");
    // PressKey takes two frames, down and up, and Type one more for the whole text.
    ASSERT_EQ(probe.frames.size(), 3u);
    EXPECT_TRUE(probe.frames[0].escapeDown && !probe.frames[0].escapeUp);
    EXPECT_TRUE(!probe.frames[1].escapeDown && probe.frames[1].escapeUp);
    EXPECT_EQ(probe.frames[2].typed, "halo");
}

/// A component for the tree's description.
class Marker : public Component {};

TEST_F(HeadlessRunnerTest, SceneTreeIsFoundByPathInactiveObjectsIncluded) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& firstPanel = SceneObject::Create("Panel", &root.GetTransform());
    // Shares its name and parent with the first panel, so "Root/Panel" fits both and a lookup
    // returns the earlier one.
    SceneObject& secondPanel = SceneObject::Create("Panel", &root.GetTransform());
    SceneObject& button = SceneObject::Create("Button", &secondPanel.GetTransform());
    button.AddComponent<Marker>();
    // Only the panel is switched off, yet the button below it is described as inactive too.
    secondPanel.SetActive(false);
    SceneObject& kept = SceneObject::Create("GameController");
    KeepAcrossSceneLoads(kept);

    EXPECT_EQ(runner.Find("Root"), &root);
    EXPECT_EQ(runner.Find("Root/Panel"), &firstPanel);
    // The first Panel has no Button, so the search must go on to its namesake instead of giving up
    // there.
    EXPECT_EQ(runner.Find("Root/Panel/Button"), &button);  // under the second panel
    EXPECT_EQ(runner.Find("GameController"), &kept);
    // A path starts at a root object, so "Panel" alone finds nothing, and an empty segment matches
    // nothing instead of being skipped.
    for (const char* missing :
         {"Root/Nothing", "Panel", "Root//Panel", "", "Root/Panel/Button/X"}) {
        EXPECT_EQ(runner.Find(missing), nullptr) << missing;
    }
    EXPECT_EQ(runner.Children("Root"), (std::vector<SceneObject*>{&firstPanel, &secondPanel}));
    EXPECT_TRUE(runner.Children("Nothing").empty());
    EXPECT_EQ(PathOf(button), "Root/Panel/Button");

    std::string tree = runner.DescribeTree();
    // Each level is indented by two more spaces, and component types follow the name in brackets.
    EXPECT_NE(tree.find("    Panel (inactive)\n      Button (inactive) [Marker]\n"),
              std::string::npos)
        << tree;
    // Kept objects are listed under a heading of their own, though Find reaches them by plain name
    // like other roots.
    EXPECT_NE(tree.find("Kept across scene loads\n  GameController\n"), std::string::npos) << tree;
}

}  // namespace
}  // namespace engine
