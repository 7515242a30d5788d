#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Key.h"

namespace engine {

// Screen points everywhere in input are pixels with the origin at the bottom-left corner of
// the screen and y pointing up (the window front-end flips SDL's top-left coordinates).

/// Where a touch is in its life, as seen by one frame.
enum class TouchPhase {
    Began,       ///< the finger went down this frame
    Moved,       ///< it moved this frame
    Stationary,  ///< it is down and did not move this frame
    Ended,       ///< it was lifted this frame; the touch is gone next frame
    Cancelled,   ///< the system took it away this frame; gone next frame
};

/// One touch as seen by the current frame.
struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Cancelled;
    Vec2 position;       ///< screen point, pixels
    Vec2 deltaPosition;  ///< movement since the previous frame, pixels (zero when it began)
};

/// Pointer buttons: 0 left (and the simulated touch pointer), 1 right, 2 middle.
constexpr int kMouseButtonCount = 3;

/// The input of one world, frame by frame. Events are queued by the feeding functions (the
/// headless runner now, the window front-end from SDL) and become visible when the frame
/// latches them at its start (InputSystem), so every component of a frame sees the same
/// state. A touch, button or key that goes down and up between two frames is seen down on
/// one frame and up on the next, so a quick tap is never lost.
class InputState : public WorldService {
public:
    // ---- reading (the state latched for the current frame) ----

    /// Touches on the screen this frame, in the order they began (ended ones included on the
    /// frame they ended).
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch at `index` (0 <= index < TouchCount()); an out-of-range index gives a
    /// cancelled touch with fingerId -1.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    /// The pointer button is held this frame.
    bool GetMouseButton(int button) const;
    /// The pointer button went down this frame.
    bool GetMouseButtonDown(int button) const;
    /// The pointer button was released this frame.
    bool GetMouseButtonUp(int button) const;
    /// Pointer position in screen points (follows the first touch when touches simulate it).
    Vec2 MousePosition() const { return mousePosition_; }

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    /// A key or pointer button is held or a touch is on the screen.
    bool AnyKey() const;
    /// A key or pointer button went down or a touch began this frame (a tap counts).
    bool AnyKeyDown() const;
    /// Text typed this frame (UTF-8), for input fields.
    const std::string& InputString() const { return text_; }

    /// When off, only one touch is tracked: later fingers are ignored while one is down, and
    /// turning it off drops all but the first touch from the next frame on. On by default.
    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    /// When on (the default, as on phones), the first touch also drives pointer button 0
    /// and the pointer position.
    bool SimulateMouseWithTouches() const { return simulateMouse_; }
    void SetSimulateMouseWithTouches(bool enabled) { simulateMouse_ = enabled; }

    // ---- feeding (queued; seen from the next frame on) ----

    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    void TouchCancel(int fingerId);
    void MouseMove(Vec2 position);
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    /// A key went down; repeats while it is held are ignored.
    void KeyDown(Key key);
    void KeyUp(Key key);
    void TypeText(std::string utf8);

    /// Makes the queued events the state of a new frame. Called by InputSystem at the start
    /// of each frame; tests of this class call it directly.
    void Latch();

private:
    enum class EventKind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        ButtonDown,
        ButtonUp,
        KeyDown,
        KeyUp,
        Text
    };
    struct Event {
        EventKind kind;
        int id = 0;  // finger, button or key
        Vec2 position;
        std::string text;
    };
    /// Pressable things (buttons, keys) share one rule set.
    struct Switches {
        std::vector<bool> held, down, up;
        explicit Switches(int count) : held(count), down(count), up(count) {}
        bool Press(int index);    // false: must wait for the next frame
        bool Release(int index);  // false: must wait for the next frame
        void NewFrame();
        bool Any(const std::vector<bool>& flags) const;
    };

    bool Apply(const Event& event);  // false: the event waits for the next frame
    bool ApplyTouch(const Event& event);
    Touch* FindTouch(int fingerId);
    void StartFrameTouches();
    void SimulateMouse();

    std::vector<Event> pending_;
    std::vector<Touch> touches_;
    Switches buttons_{kMouseButtonCount};
    Switches keys_{kKeyCount};
    Vec2 mousePosition_;
    std::string text_;
    int mouseTouchId_ = -1;  // the touch that drives pointer button 0, or -1
    bool multiTouch_ = true;
    bool simulateMouse_ = true;
};

/// Latches the world's input at the start of every frame.
class InputSystem : public WorldSystem {
public:
    explicit InputSystem(InputState& state) : state_(state) {}
    void BeginFrame() override { state_.Latch(); }

private:
    InputState& state_;
};

/// Adds the input system to the world once and returns its input state. The main loop and
/// the headless runner call it; a bare world without it never latches its input.
InputState& InstallInput(World& world);

/// The current world's input (see InputState; everything reads the latched frame state).
namespace Input {
int GetTouchCount();
Touch GetTouch(int index);
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vec2 MousePosition();
bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
bool AnyKey();
bool AnyKeyDown();
const std::string& InputString();
bool MultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);
/// The current world's input state (to feed events or to pass it on).
InputState& State();
}  // namespace Input

}  // namespace engine
