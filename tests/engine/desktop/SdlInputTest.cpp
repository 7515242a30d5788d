/*
 * Turns hand-made SDL events into engine input without opening a window. Small builders make one
 * event each, Feed() passes it to SdlInput, and Frame() runs EndFrame() and then Latch(), after
 * which InputState can be read. SdlInput remembers held buttons, fingers and a running wheel pinch
 * from frame to frame, so the tests depend on the order of events and frames. Events count y from
 * the top, in points or window fractions, while the expected positions are pixels with y up.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/desktop/SdlInput.h"

namespace engine {
namespace {

// `which` names the mouse: 0 plays an ordinary one, and SDL_TOUCH_MOUSEID marks mouse events that
// SDL derives from touches.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// x and y are fractions of the window from 0 to 1, not points, with y counted from the top. The
// touch device is the same for all fingers, so `finger` alone tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Fills both the precise and the whole count, as SDL does; the cast drops any fraction, so half a
// notch would leave `y` at 0. A flipped direction keeps the sign given here, and undoing it is
// left to SdlInput.
SDL_Event Wheel(float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.direction = direction;
    return e;
}

// A `repeat` other than 0 marks a key-down that comes from holding the key, not from a new press.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

/// A 320 x 180 point window on a display of two pixels per point.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { sdl.SetSizes(320, 180, 640, 360); }

    void Feed(const SDL_Event& e) { sdl.Handle(e, input); }
    /// Ends the frame's events and latches the next frame.
    void Frame() {
        // EndFrame() goes first so that whatever it adds to the input belongs to the frame that
        // Latch() opens.
        sdl.EndFrame(input);
        input.Latch();
    }
    // Looks at x alone, which is enough for the wheel's pinch because its two fingers lie side by
    // side. It needs two touches to be present.
    float FingerDistance() const {
        return std::abs(input.GetTouch(1).position.x - input.GetTouch(0).position.x);
    }

    InputState input;
    SdlInput sdl;
};

TEST_F(SdlInputTest, LeftButtonPlaysOneTouchThatBeginsMovesAndEndsAndDrivesThePointer) {
    // Worked through: x is (10 + 0.5) * 2 = 21, and y is 360 - (20 + 0.5) * 2 = 319.
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    // The pixel centre, scaled to drawable pixels and flipped to y up.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{21, 319}));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{21, 319}));

    Feed(Motion(30, 20));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // From x 10 to 30 is 20 points, so 40 pixels.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{40, 0}));
    EXPECT_EQ(input.MousePosition(), (Vec2{61, 319}));

    Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // An ended touch can be read for one frame and is gone in the next.
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);

    Feed(Motion(5, 5));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0) << "moving without a button only moves the pointer";
    EXPECT_EQ(input.MousePosition(), (Vec2{11, 349}));
}

TEST_F(SdlInputTest, OtherButtonsArePointerButtonsWithoutTouches) {
    struct Case {
        Uint8 sdl;
        int button;
    };
    // The numbering differs: SDL counts the middle button as 2 and the right as 3, while the
    // engine's pointer has right as 1 and middle as 2.
    for (Case c : {Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2}}) {
        Feed(Button(SDL_MOUSEBUTTONDOWN, c.sdl, 1, 1));
        Frame();
        EXPECT_TRUE(input.GetMouseButtonDown(c.button)) << c.button;
        EXPECT_EQ(input.TouchCount(), 0) << c.button;
        Feed(Button(SDL_MOUSEBUTTONUP, c.sdl, 1, 1));
        Frame();
        EXPECT_TRUE(input.GetMouseButtonUp(c.button)) << c.button;
    }
}

TEST_F(SdlInputTest, WithoutTouchSimulationTheLeftButtonIsAlsoPointerButtonZero) {
    // With the simulation off, a touch no longer stands in for button 0, so the button has to be
    // reported on its own beside the touch.
    input.SetSimulateMouseWithTouches(false);
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    Frame();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, MouseEventsThatSdlMadeFromTouchesAreIgnored) {
    // SDL can send a mouse copy of a finger's events. Counting the copy as well would turn one
    // finger into two touches, so neither the touch list nor the pointer may change here.
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    Feed(Motion(50, 50, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{0, 0}));
}

TEST_F(SdlInputTest, RealTouchesGetTheLowestFreeFingerIds) {
    // Finger 9001 lands at 0.25 * 640 = 160 and 360 - 0.25 * 360 = 270. Unlike the mouse, a finger
    // gets no half-point shift.
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    Feed(Finger(SDL_FINGERDOWN, 9002, 0.75f, 0.5f));
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{160, 270}));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, (Vec2{480, 180}));

    // Going from 0.5 to 0.25 moves a quarter of the height towards the top, which is +90 pixels
    // with y up.
    Feed(Finger(SDL_FINGERMOTION, 9002, 0.75f, 0.25f));
    Feed(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, (Vec2{0, 90}));

    // Id 0 is free once finger 9001's ended touch has gone. The new touch still comes after the
    // older one in the list, so a touch's index and its finger id can differ.
    Feed(Finger(SDL_FINGERDOWN, 9003, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0) << "a new finger takes the freed id";
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, TheWheelPlaysATwoFingerPinchAroundThePointer) {
    struct Case {
        float notches;
        Uint32 direction;
        float distance;  // after the notches, from 200 pixels
    };
    // Each notch multiplies or divides the distance by 1.15: one forward gives 230, two back give
    // about 151.2, and one forward on a flipped wheel counts as one back, about 173.9.
    for (Case c : {Case{1, SDL_MOUSEWHEEL_NORMAL, 200 * 1.15f},
                   Case{-2, SDL_MOUSEWHEEL_NORMAL, 200 / (1.15f * 1.15f)},
                   Case{1, SDL_MOUSEWHEEL_FLIPPED, 200 / 1.15f}}) {
        SCOPED_TRACE(c.notches);
        // The fingers start 100 pixels to either side of the pointer, at x 219 and 419.
        Feed(Motion(159, 89));  // (319, 181)
        Feed(Wheel(c.notches, c.direction));
        Frame();
        ASSERT_EQ(input.TouchCount(), 2);
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
        EXPECT_FLOAT_EQ(FingerDistance(), 200);
        EXPECT_FLOAT_EQ((input.GetTouch(0).position.x + input.GetTouch(1).position.x) / 2, 319);
        EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 181);
        // The notch takes effect one frame after the touches begin, so the starting distance of
        // 200 can be seen before it changes.
        Frame();
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
        EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
        EXPECT_NEAR(FingerDistance(), c.distance, 1e-3);
        // The fingers stay down for four idle frames, leaving time for another notch to carry on
        // the same pinch; the fifth lifts them.
        for (int i = 0; i < 4; ++i) {
            Frame();
            EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary) << "held while idle";
        }
        Frame();
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
        EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
        // With the touches gone, the next case starts a new pinch at 200 and not from this one's
        // distance.
        Frame();
        EXPECT_EQ(input.TouchCount(), 0);
    }
}

TEST_F(SdlInputTest, WheelNotchesInARowMoveOnePinch) {
    Feed(Wheel(1));
    Frame();
    Frame();
    // The pinch is still held here, so this notch stretches it from 230 to 264.5 instead of
    // starting another at 200.
    Feed(Wheel(1));
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(FingerDistance(), 200 * 1.15f * 1.15f, 1e-3);
}

TEST_F(SdlInputTest, TheWheelIsIgnoredWhileTheMouseDrags) {
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    Feed(Wheel(1));
    Frame();
    // The one touch is the mouse's own; a pinch on top of it would make three.
    EXPECT_EQ(input.TouchCount(), 1);
}

TEST_F(SdlInputTest, KeysMapToEngineKeysAndTheBackKeyIsEscape) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        Key key;
    };
    // Several SDL keys may lead to one engine key, as with Escape and Return. The case with an
    // unknown keycode shows that the scancode alone is enough for the back key.
    for (Case c :
         {Case{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Key::Escape},
          Case{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, Key::Escape},
          Case{SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK, Key::Escape},
          Case{SDLK_RETURN, SDL_SCANCODE_RETURN, Key::Return},
          Case{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::Return},
          Case{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, Key::Backspace},
          Case{SDLK_a, SDL_SCANCODE_A, Key::A}, Case{SDLK_z, SDL_SCANCODE_Z, Key::Z},
          Case{SDLK_0, SDL_SCANCODE_0, Key::Alpha0}, Case{SDLK_9, SDL_SCANCODE_9, Key::Alpha9},
          Case{SDLK_F12, SDL_SCANCODE_F12, Key::F12},
          Case{SDLK_LEFT, SDL_SCANCODE_LEFT, Key::LeftArrow},
          Case{SDLK_RCTRL, SDL_SCANCODE_RCTRL, Key::RightControl}}) {
        EXPECT_EQ(KeyFromSdl(c.sym, c.scancode), c.key) << SDL_GetKeyName(c.sym);
        Feed(KeyEvent(SDL_KEYDOWN, c.sym, c.scancode));
        Frame();
        EXPECT_TRUE(input.GetKeyDown(c.key)) << SDL_GetKeyName(c.sym);
        // Released before the next case, since some cases share an engine key and a held one could
        // not go down again.
        Feed(KeyEvent(SDL_KEYUP, c.sym, c.scancode));
        Frame();
        EXPECT_TRUE(input.GetKeyUp(c.key)) << SDL_GetKeyName(c.sym);
    }
    // A key with no engine counterpart gives Unknown rather than a near match.
    EXPECT_EQ(KeyFromSdl(SDLK_F13, SDL_SCANCODE_F13), Key::Unknown);
}

TEST_F(SdlInputTest, EveryKeyHasAnSdlKeyThatMapsBackToIt) {
    // Starts at 1 to pass over the value 0; Unknown has its own check below.
    for (int k = 1; k < kKeyCount; ++k) {
        auto key = static_cast<Key>(k);
        int sym = SdlKeycodeOf(key);
        EXPECT_EQ(KeyFromSdl(sym, SDL_GetScancodeFromKey(sym)), key) << KeyNameOf(key);
    }
    EXPECT_EQ(SdlKeycodeOf(Key::Escape), SDLK_ESCAPE) << "the keyboard's key, not the back key";
    EXPECT_EQ(SdlKeycodeOf(Key::Unknown), SDLK_UNKNOWN);
}

TEST_F(SdlInputTest, KeyRepeatsAreNotNewPresses) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE));
    Frame();
    // The repeat and the release share a frame: the repeat must not set the down flag, and the
    // release must still be seen.
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE, 1));
    Feed(KeyEvent(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
}

TEST_F(SdlInputTest, TypedTextReachesTheInputString) {
    for (const char* text : {"Sela", "mat ", "pagi \xC3\xA9"}) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copying at most one byte less than the array holds leaves the last byte at the zero from
        // `e{}`, so the text stays terminated.
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        Feed(e);
    }
    // All three events fall in one frame, and their pieces are joined in the order they came.
    Frame();
    EXPECT_EQ(input.InputString(), "Selamat pagi \xC3\xA9");
}

TEST_F(SdlInputTest, LosingTheFocusCancelsTouchesAndReleasesButtons) {
    // The left button and the finger make the two touches; the right button adds none, so its
    // release has to be checked separately.
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    sdl.CancelAll(input);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    // The ends SDL sends later belong to nothing.
    Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
    Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10));
    Feed(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    // The release was already reported when everything was cancelled, so SDL's late one must not
    // count as a second.
    EXPECT_FALSE(input.GetMouseButtonUp(1));
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0) << "cancelled ids are free again";
}

}  // namespace
}  // namespace engine
