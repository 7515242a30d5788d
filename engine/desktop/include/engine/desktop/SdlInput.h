#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

/// How the mouse wheel plays a two-finger pinch (the gesture phones zoom with).
struct WheelPinchParams {
    /// Distance between the two fingers when the gesture starts, in pixels (> 0).
    float startDistance = 200;
    /// Factor the distance changes by per wheel notch: away from the player spreads the
    /// fingers (zooms in), towards the player closes them (> 1).
    float notchFactor = 1.15f;
    /// The fingers lift after this many frames without wheel movement (>= 1).
    int idleFrames = 6;
    /// Limits of the distance, in pixels.
    float minDistance = 20;
    float maxDistance = 4000;
};

/// Turns SDL's mouse, touch, keyboard and text events into the world's input. The left
/// mouse button plays a single touch (began, moved, ended) and every motion moves the
/// pointer; the right and middle buttons are pointer buttons 1 and 2. Real touches keep
/// their fingers apart; finger ids are the lowest free ones, as phones give them. The wheel
/// plays a two-finger pinch around the pointer (see WheelPinchParams), the same touches a
/// real pinch makes. Escape and the phone's back key are Key::Escape. SDL's own mouse events
/// made from touches are ignored (the touches already count).
class SdlInput {
public:
    explicit SdlInput(WheelPinchParams wheel = {}) : wheel_(wheel) {}

    /// The window in SDL's coordinates (points) and its drawable area in pixels: mouse
    /// positions arrive in points, screen points are pixels with y up.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// Feeds one event; events that are not input are ignored.
    void Handle(const SDL_Event& event, InputState& input);
    /// After each frame's events: lifts the wheel's fingers once the wheel has been still.
    void EndFrame(InputState& input);
    /// Cancels every touch and releases the buttons held (the window lost the focus, so
    /// their ends would never arrive).
    void CancelAll(InputState& input);

    /// The screen point of a mouse position in SDL's coordinates (the pixel's centre).
    Vec2 MousePoint(float x, float y) const;

private:
    struct WheelPinch {
        int fingers[2] = {-1, -1};
        Vec2 centre;
        float distance = 0;
        int idleFrames = 0;
    };

    int TakeFingerId();
    void ReleaseFingerId(int id);
    void MouseButton(const SDL_Event& event, InputState& input);
    void Finger(const SDL_Event& event, InputState& input);
    void Wheel(float notches, InputState& input);
    void PlaceWheelFingers(InputState& input, bool down);
    void EndWheelPinch(InputState& input);

    WheelPinchParams wheel_;
    float scaleX_ = 1, scaleY_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    Vec2 pointer_;
    int mouseFinger_ = -1;  // the left button's touch, or -1
    bool buttons_[kMouseButtonCount] = {};
    WheelPinch pinch_;
    bool pinchActive_ = false;
    bool wheelMoved_ = false;
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;  // (device, finger) -> id
    std::vector<int> usedIds_;
};

/// The engine key of an SDL key event's key code and scan code (Key::Unknown for keys the
/// game does not read).
Key KeyFromSdl(int keycode, int scancode);
/// The SDL key code of an engine key (SDLK_UNKNOWN for Key::Unknown): the inverse of
/// KeyFromSdl for every key it gives.
int SdlKeycodeOf(Key key);

}  // namespace engine
