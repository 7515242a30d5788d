/*
 * Feeds raw touches, keys, mouse buttons and text into an InputState and checks what each frame
 * then reads. Injected events wait in the state until Latch() turns them into one frame's view, so
 * readings between two latches do not change. When a press and its release arrive together, the
 * release is held back a frame so that neither is lost. The first tests call Latch() themselves;
 * the world tests install the input system, advance with World::Step() and read through the static
 * Input functions. The last test checks that key names and keys convert both ways.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// The state machine alone: each Latch() is the start of a new frame.

TEST(InputState, TapIsSeenBeganThenEndedOnLaterFramesEvenWhenBothArriveBetweenTwoFrames) {
    InputState input;
    // Both events come before the first Latch(), which may not merge them: the touch reads Began
    // on frame one, Ended on frame two and is gone on frame three.
    input.TouchDown(7, {100, 200});
    input.TouchUp(7, {100, 200});

    input.Latch();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 200}));

    input.Latch();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    input.Latch();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputState, MovementIsSummedPerFrameAndStationaryFramesHaveNoDelta) {
    InputState input;
    input.TouchDown(1, {10, 10});
    input.Latch();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, 0}));

    // Moves within one frame collapse into one. The last position wins and the delta counts from
    // the previous frame, so (10, 10) to (20, 12) gives (10, 2), not the (5, 2) of the second
    // event alone.
    input.TouchMove(1, {15, 10});
    input.TouchMove(1, {20, 12});
    input.Latch();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{20, 12}));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{10, 2}));

    input.Latch();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, 0}));

    input.TouchMove(1, {20, 12});  // no movement: still stationary
    input.Latch();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    // A lift brings its own position. Going from x = 20 to 25 still shows up as a delta of 5, but
    // under the phase Ended rather than Moved.
    input.TouchUp(1, {25, 12});
    input.Latch();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{5, 0}));
}

TEST(InputState, MovesRightAfterTheDownWaitForTheFrameAfterTheBegin) {
    InputState input;
    // The Began frame must report no movement, so the move and the lift both wait for the second
    // frame. There they fold into one delta, 0 to 40; the stop at 30 is never seen by itself.
    input.TouchDown(1, {0, 0});
    input.TouchMove(1, {30, 0});
    input.TouchUp(1, {40, 0});

    std::vector<std::pair<TouchPhase, float>> seen;
    for (int frame = 0; frame < 3; ++frame) {
        input.Latch();
        seen.emplace_back(input.GetTouch(0).phase, input.GetTouch(0).deltaPosition.x);
    }
    std::vector<std::pair<TouchPhase, float>> expected{
        {TouchPhase::Began, 0}, {TouchPhase::Ended, 40}, {TouchPhase::Cancelled, 0}};
    EXPECT_EQ(seen, expected);  // the last frame has no touch: GetTouch gives a cancelled one
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputState, CancelledTouchEndsWithoutMoving) {
    InputState input;
    input.TouchDown(3, {5, 5});
    input.Latch();
    // A cancel carries no position, so the touch ends at its last known one, stays readable for
    // one frame as Cancelled and is then dropped.
    input.TouchCancel(3);
    input.Latch();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{5, 5}));
    input.Latch();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputState, SameFingerLandingAgainAsItIsLiftedStartsANewTouchNextFrame) {
    InputState input;
    input.TouchDown(1, {0, 0});
    input.Latch();
    // One finger id can show one phase per frame. The lift is reported first and the new down
    // waits for the next Latch(); otherwise a reader would miss the end of the old touch or the
    // start of the new one.
    input.TouchUp(1, {0, 0});
    input.TouchDown(1, {50, 50});
    input.Latch();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.Latch();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{50, 50}));
}

TEST(InputState, TouchesKeepTheOrderTheyBeganIn) {
    InputState input;
    // The ids descend, so an implementation that sorted touches by finger id would fail here.
    // Index 2 is past the end and gives a touch with finger id -1.
    input.TouchDown(9, {1, 1});
    input.TouchDown(4, {2, 2});
    input.Latch();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 9);
    EXPECT_EQ(input.GetTouch(1).fingerId, 4);
    EXPECT_EQ(input.GetTouch(2).fingerId, -1);
}

TEST(InputState, WithMultiTouchOffASecondFingerIsIgnoredAndSwitchingOffDropsExtraTouches) {
    InputState input;
    input.TouchDown(1, {0, 0});
    input.TouchDown(2, {10, 0});
    input.Latch();
    ASSERT_EQ(input.TouchCount(), 2);

    // Turning multi-touch off takes effect at the next Latch(), so a reader's count cannot change
    // in the middle of a frame. The touch that survives is the one that began first.
    input.SetMultiTouchEnabled(false);
    EXPECT_EQ(input.TouchCount(), 2);  // the current frame keeps what it saw
    input.Latch();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);

    // Neither event may bring back a second touch: finger 3 lands while finger 1 is down, and
    // finger 2 was dropped by the switch.
    input.TouchDown(3, {20, 0});
    input.TouchMove(2, {30, 0});
    input.Latch();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);

    // A finger that lands as the only one is lifted starts on the next frame, alone.
    input.TouchUp(1, {0, 0});
    input.TouchDown(4, {40, 0});
    input.Latch();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.Latch();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

TEST(InputState, KeyPressedAndReleasedBetweenFramesIsDownOnOneFrameAndUpOnTheNext) {
    InputState input;
    input.KeyDown(Key::Escape);
    input.KeyUp(Key::Escape);

    // All readings are copied after each latch, because the next Latch() replaces them.
    struct Frame {
        bool held, down, up, any, anyDown;
    };
    std::vector<Frame> frames;
    for (int i = 0; i < 3; ++i) {
        input.Latch();
        frames.push_back({input.GetKey(Key::Escape), input.GetKeyDown(Key::Escape),
                          input.GetKeyUp(Key::Escape), input.AnyKey(), input.AnyKeyDown()});
    }
    EXPECT_TRUE(frames[0].held && frames[0].down && !frames[0].up);
    EXPECT_TRUE(frames[0].any && frames[0].anyDown);
    EXPECT_TRUE(!frames[1].held && !frames[1].down && frames[1].up);
    // AnyKey() follows held keys, so a frame that holds nothing but a release reads false.
    EXPECT_TRUE(!frames[1].any && !frames[1].anyDown);
    EXPECT_TRUE(!frames[2].held && !frames[2].down && !frames[2].up);
    EXPECT_FALSE(input.GetKey(Key::Return));
}

TEST(InputState, HeldKeyRepeatsAreNotNewPresses) {
    InputState input;
    input.KeyDown(Key::A);
    input.Latch();
    // A second KeyDown with no KeyUp between is what keyboard auto-repeat looks like. The key
    // stays held, but GetKeyDown() must not fire again.
    input.KeyDown(Key::A);
    input.Latch();
    EXPECT_TRUE(input.GetKey(Key::A));
    EXPECT_FALSE(input.GetKeyDown(Key::A));
}

TEST(InputState, PointerButtonsFollowTheSameFrameRules) {
    InputState input;
    input.MouseMove({3, 4});
    input.MouseButtonDown(1);
    input.MouseButtonUp(1);
    input.MouseButtonDown(7);  // no such button: ignored
    input.Latch();
    EXPECT_EQ(input.MousePosition(), (Vec2{3, 4}));
    EXPECT_TRUE(input.GetMouseButton(1) && input.GetMouseButtonDown(1));
    // Reading a button that does not exist gives false, just as pressing it is ignored.
    EXPECT_FALSE(input.GetMouseButtonDown(0) || input.GetMouseButtonDown(7));
    input.Latch();
    EXPECT_TRUE(!input.GetMouseButton(1) && input.GetMouseButtonUp(1));
}

TEST(InputState, FirstTouchDrivesPointerButtonZeroUntilItIsLifted) {
    InputState input;
    input.TouchDown(5, {10, 20});
    input.Latch();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{10, 20}));

    input.TouchDown(6, {90, 90});  // a second finger does not move the pointer
    input.TouchMove(5, {12, 24});
    input.Latch();
    EXPECT_TRUE(input.GetMouseButton(0) && !input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{12, 24}));

    // Button 0 reads as released for one frame before finger 6 presses it again, so a reader sees
    // two separate clicks rather than a pointer that jumps while held.
    input.TouchUp(5, {12, 24});
    input.Latch();
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    // The finger still down takes the pointer over on the next frame.
    input.Latch();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{90, 90}));
}

TEST(InputState, TouchesLeaveThePointerAloneWhenSimulationIsOff) {
    InputState input;
    // Simulation is on by default, as the previous test relies on. With it off the pointer keeps
    // its initial position.
    input.SetSimulateMouseWithTouches(false);
    input.TouchDown(1, {10, 20});
    input.Latch();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{0, 0}));
    EXPECT_TRUE(input.AnyKeyDown());  // a tap still counts as "any key"
}

TEST(InputState, TypedTextLastsOneFrame) {
    InputState input;
    // Pieces are joined in the order they arrive, and the next Latch() clears them even when
    // nothing new was typed.
    input.TypeText("ha");
    input.TypeText("lo");
    input.Latch();
    EXPECT_EQ(input.InputString(), "halo");
    input.Latch();
    EXPECT_EQ(input.InputString(), "");
}

// In a world: latched by the input system at the start of each frame.

class Reader : public Component {
public:
    // One entry per Update(), or two when it injects a touch: the count before and the count
    // after.
    std::vector<int> countsSeen;
    bool injectDuringUpdate = false;

protected:
    void Update() override {
        countsSeen.push_back(Input::GetTouchCount());
        if (injectDuringUpdate) {
            Input::State().TouchDown(1, {1, 1});
            countsSeen.push_back(Input::GetTouchCount());
        }
    }
};

TEST(InputInWorld, EventsFedDuringAFrameAreSeenFromTheNextFrameOn) {
    World world;
    InstallInput(world);
    InstallInput(world);  // idempotent: a second system would latch twice per frame
    Reader& first = SceneObject::Create("First").AddComponent<Reader>();
    Reader& second = SceneObject::Create("Second").AddComponent<Reader>();
    first.injectDuringUpdate = true;

    world.Step(0.02f);
    // Cleared after one step so that finger 1 goes down just once.
    first.injectDuringUpdate = false;
    world.Step(0.02f);
    world.Step(0.02f);

    // The injecting reader records 0 before and 0 after its own TouchDown, then 1 on each later
    // step. The other reader sees 0 during the same step, whichever of them updates first.
    EXPECT_EQ(first.countsSeen, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(second.countsSeen, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputInWorld, MultiTouchSwitchIsPerWorld) {
    {
        // The static Input calls name no world and act on the current one, so the first world is
        // destroyed before the second is made.
        World world;
        Input::SetMultiTouchEnabled(false);
        EXPECT_FALSE(Input::MultiTouchEnabled());
    }
    World fresh;
    EXPECT_TRUE(Input::MultiTouchEnabled());
}

TEST(KeyNames, NamesAreTheEnumeratorsAndReadBackAsTheirKey) {
    for (auto [key, name] :
         {std::pair{Key::Escape, "Escape"}, std::pair{Key::RightAlt, "RightAlt"},
          std::pair{Key::A, "A"}, std::pair{Key::Z, "Z"}, std::pair{Key::Alpha0, "Alpha0"},
          std::pair{Key::F1, "F1"}, std::pair{Key::F12, "F12"}}) {
        EXPECT_EQ(KeyNameOf(key), name);
    }
    // Runs over the key values from 1 up. A key without a name of its own, or two keys sharing
    // one, would not read back as itself and fails here.
    for (int k = 1; k < kKeyCount; ++k) {
        auto key = static_cast<Key>(k);
        EXPECT_EQ(KeyFromName(KeyNameOf(key)), key) << KeyNameOf(key);
    }
    EXPECT_EQ(KeyNameOf(Key::Count), "Unknown");
    // Lookup is exact: other capitals and abbreviations are refused, and so is "Unknown", the name
    // given to values that are not keys.
    for (const char* none : {"Unknown", "Count", "escape", "", "Esc"}) {
        EXPECT_FALSE(KeyFromName(none)) << none;
    }
}

}  // namespace
}  // namespace engine
