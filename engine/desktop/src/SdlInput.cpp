/*
 * Translates SDL events into the engine's input state: mouse, fingers, keys, text, and the wheel,
 * which is played as a two-finger pinch. Handle sorts the events, and points come out in drawable
 * pixels with y growing upwards, using the sizes last given to SetSizes. The mouse, real fingers
 * and the pinch take touch ids from one pool, usedIds_, so two live touches never share an id.
 * EndFrame must follow each frame's events, as it ends a pinch whose wheel has gone quiet.
 * CancelAll drops every touch and held button at once.
 */
#include "engine/desktop/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct KeyName {
    SDL_Keycode sdl;
    Key key;
};

// Read in both directions, and the first match wins. Where two SDL keys give one engine key, the
// order decides the way back: Key::Return becomes SDLK_RETURN, not the keypad's Enter, and
// Key::Escape becomes SDLK_ESCAPE.
constexpr KeyName kKeys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_TAB, Key::Tab},
    {SDLK_SPACE, Key::Space},
    {SDLK_LEFT, Key::LeftArrow},
    {SDLK_RIGHT, Key::RightArrow},
    {SDLK_UP, Key::UpArrow},
    {SDLK_DOWN, Key::DownArrow},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftControl},
    {SDLK_RCTRL, Key::RightControl},
    {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
};

/// Keys in runs that SDL and the engine order alike: letters, digits, function keys.
Key InRun(SDL_Keycode sdl, SDL_Keycode first, SDL_Keycode last, Key firstKey) {
    if (sdl < first || sdl > last) {
        return Key::Unknown;
    }
    // SDLK_c lies 2 past SDLK_a, so it gives the key 2 past Key::A. This holds only while the
    // engine's enum keeps each run unbroken.
    return static_cast<Key>(static_cast<int>(firstKey) + (sdl - first));
}

}  // namespace

Key KeyFromSdl(int keycode, int scancode) {
    // The phone's back key arrives as a scan code on some devices and as a key code on others.
    if (scancode == SDL_SCANCODE_AC_BACK) {
        return Key::Escape;
    }
    for (const KeyName& k : kKeys) {
        if (k.sdl == keycode) {
            return k.key;
        }
    }
    // The three runs do not overlap in SDL's key codes, so at most one of them gives a known key.
    for (Key k :
         {InRun(keycode, SDLK_a, SDLK_z, Key::A), InRun(keycode, SDLK_0, SDLK_9, Key::Alpha0),
          InRun(keycode, SDLK_F1, SDLK_F12, Key::F1)}) {
        if (k != Key::Unknown) {
            return k;
        }
    }
    return Key::Unknown;
}

// The way back from KeyFromSdl, so that a key event made from the result is read as the same key
// by Handle. A key without an SDL counterpart gives SDLK_UNKNOWN, which KeyFromSdl turns into
// Key::Unknown and Handle drops.
int SdlKeycodeOf(Key key) {
    for (const KeyName& k : kKeys) {
        if (k.key == key) {
            return k.sdl;
        }
    }
    struct Run {
        Key first, last;
        SDL_Keycode sdl;
    };
    for (Run run : {Run{Key::A, Key::Z, SDLK_a}, Run{Key::Alpha0, Key::Alpha9, SDLK_0},
                    Run{Key::F1, Key::F12, SDLK_F1}}) {
        if (key >= run.first && key <= run.last) {
            return run.sdl + (static_cast<int>(key) - static_cast<int>(run.first));
        }
    }
    return SDLK_UNKNOWN;
}

// Sizes of 0 count as 1, which keeps the scale free of a division by zero. A window 800 wide with
// 1600 pixels gives scaleX_ 2.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
    scaleX_ = static_cast<float>(drawableWidth_) / static_cast<float>(std::max(windowWidth, 1));
    scaleY_ = static_cast<float>(drawableHeight_) / static_cast<float>(std::max(windowHeight, 1));
}

Vec2 SdlInput::MousePoint(float x, float y) const {
    // Takes the middle of the mouse's window unit and flips y, which SDL counts from the top. At
    // scale 2 and a drawable height of 1200, the mouse at (0, 0) becomes (1, 1199).
    return {(x + 0.5f) * scaleX_, static_cast<float>(drawableHeight_) - (y + 0.5f) * scaleY_};
}

// Gives the smallest free id: with 0 and 2 in use it returns 1. The id stays taken until
// ReleaseFingerId or CancelAll.
int SdlInput::TakeFingerId() {
    int id = 0;
    while (std::find(usedIds_.begin(), usedIds_.end(), id) != usedIds_.end()) {
        ++id;
    }
    usedIds_.push_back(id);
    return id;
}

void SdlInput::ReleaseFingerId(int id) {
    std::erase(usedIds_, id);
}

void SdlInput::Handle(const SDL_Event& event, InputState& input) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL marks mouse events that it makes from touches with this id. The finger events
            // already report those touches, so they would count twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            pointer_ =
                MousePoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            input.MouseMove(pointer_);
            if (mouseFinger_ >= 0) {
                input.TouchMove(mouseFinger_, pointer_);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                MouseButton(event, input);
            }
            return;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                float notches = event.wheel.preciseY;
                // A flipped wheel reports the opposite sign; turning it back makes the same turn
                // of the wheel zoom the same way on each system.
                Wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches, input);
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Finger(event, input);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = KeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
            // A held key counts as one press; repeated characters still arrive as SDL_TEXTINPUT.
            if (key == Key::Unknown || event.key.repeat) {
                return;
            }
            event.type == SDL_KEYDOWN ? input.KeyDown(key) : input.KeyUp(key);
            return;
        }
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text);
            return;
        default:
            return;
    }
}

void SdlInput::MouseButton(const SDL_Event& event, InputState& input) {
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // The pointer moves before the button changes, so a click lands in the right place even
    // without a motion event before it.
    pointer_ = MousePoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    input.MouseMove(pointer_);
    int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                 : event.button.button == SDL_BUTTON_RIGHT  ? 1
                 : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
    // The test for -1 must come first, because the second one indexes buttons_.
    if (button < 0 || buttons_[button] == down) {
        return;  // another button, or an end whose start was cancelled
    }
    buttons_[button] = down;
    if (button == 0) {
        if (down) {
            mouseFinger_ = TakeFingerId();
            input.TouchDown(mouseFinger_, pointer_);
        } else {
            input.TouchUp(mouseFinger_, pointer_);
            ReleaseFingerId(mouseFinger_);
            mouseFinger_ = -1;
        }
        // The touch drives pointer button 0 already when touches simulate the mouse.
        if (input.SimulateMouseWithTouches()) {
            return;
        }
    }
    down ? input.MouseButtonDown(button) : input.MouseButtonUp(button);
}

void SdlInput::Finger(const SDL_Event& event, InputState& input) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // SDL gives fingers as parts of the window from the top: y 0.25 at a drawable height of 1200
    // becomes 900 from the bottom.
    Vec2 point{f.x * static_cast<float>(drawableWidth_),
               (1 - f.y) * static_cast<float>(drawableHeight_)};
    // Finger ids are distinct only within one touch device, so the device is part of the key.
    auto key =
        std::make_pair(static_cast<std::int64_t>(f.touchId), static_cast<std::int64_t>(f.fingerId));
    auto it = fingers_.find(key);
    if (event.type == SDL_FINGERDOWN) {
        // A second start of a known finger is ignored, so the touch keeps its id.
        if (it == fingers_.end()) {
            it = fingers_.emplace(key, TakeFingerId()).first;
            input.TouchDown(it->second, point);
        }
        return;
    }
    if (it == fingers_.end()) {
        return;  // a finger whose touch was cancelled
    }
    if (event.type == SDL_FINGERMOTION) {
        input.TouchMove(it->second, point);
        return;
    }
    input.TouchUp(it->second, point);
    ReleaseFingerId(it->second);
    fingers_.erase(it);
}

// Sets both fingers on a level line around the centre: with the centre at x 500 and a distance of
// 200 they are at 400 and 600.
void SdlInput::PlaceWheelFingers(InputState& input, bool down) {
    Vec2 half{pinch_.distance / 2, 0};
    Vec2 points[2] = {pinch_.centre - half, pinch_.centre + half};
    for (int i = 0; i < 2; ++i) {
        down ? input.TouchDown(pinch_.fingers[i], points[i])
             : input.TouchMove(pinch_.fingers[i], points[i]);
    }
}

void SdlInput::Wheel(float notches, InputState& input) {
    if (notches == 0 || mouseFinger_ >= 0) {
        return;  // one gesture at a time: no pinch while the mouse drags
    }
    if (!pinchActive_) {
        pinchActive_ = true;
        // The centre stays where the pointer was when the pinch began, even if the mouse moves on.
        // The fingers go down at the start distance first, so the change below is seen as a
        // movement.
        pinch_.centre = pointer_;
        pinch_.distance = wheel_.startDistance;
        pinch_.fingers[0] = TakeFingerId();
        pinch_.fingers[1] = TakeFingerId();
        PlaceWheelFingers(input, true);
    }
    // Notches multiply the distance, so one up and one down cancel out unless a limit cuts in.
    // With a factor of 1.1, a distance of 200 becomes 220 after one notch.
    pinch_.distance = std::clamp(pinch_.distance * std::pow(wheel_.notchFactor, notches),
                                 wheel_.minDistance, wheel_.maxDistance);
    pinch_.idleFrames = 0;
    wheelMoved_ = true;
    PlaceWheelFingers(input, false);
}

void SdlInput::EndWheelPinch(InputState& input) {
    Vec2 half{pinch_.distance / 2, 0};
    input.TouchUp(pinch_.fingers[0], pinch_.centre - half);
    input.TouchUp(pinch_.fingers[1], pinch_.centre + half);
    ReleaseFingerId(pinch_.fingers[0]);
    ReleaseFingerId(pinch_.fingers[1]);
    pinchActive_ = false;
}

void SdlInput::EndFrame(InputState& input) {
    // Only frames without a wheel turn raise the count. With idleFrames at 3, the fingers lift at
    // the end of the third quiet frame after the last turn.
    if (pinchActive_ && !wheelMoved_ && ++pinch_.idleFrames >= wheel_.idleFrames) {
        EndWheelPinch(input);
    }
    wheelMoved_ = false;
}

// usedIds_ holds the touches of mouse, fingers and pinch alike, so one loop cancels them all. Late
// events of a cancelled touch do nothing: Finger no longer finds its key, and MouseButton sees the
// button as already up.
void SdlInput::CancelAll(InputState& input) {
    for (int id : usedIds_) {
        input.TouchCancel(id);
    }
    usedIds_.clear();
    fingers_.clear();
    mouseFinger_ = -1;
    pinchActive_ = false;
    for (int b = 0; b < kMouseButtonCount; ++b) {
        // Button 0 was never pressed as a mouse button while touches simulate the mouse, so it
        // gets no release here.
        if (buttons_[b] && (b != 0 || !input.SimulateMouseWithTouches())) {
            input.MouseButtonUp(b);
        }
        buttons_[b] = false;
    }
}

}  // namespace engine
