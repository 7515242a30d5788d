/*
 * Turns queued input events into one steady state per frame. The feeding functions only append to
 * pending_; Latch then clears the last frame's edges, replays the queue in order through Apply,
 * and keeps for the next frame what returns false. The getters here read what that replay wrote,
 * so their answers change only during Latch. SimulateMouse runs last because it derives pointer
 * button 0 and the pointer position from the finished touches.
 */
#include <algorithm>
#include <utility>

#include "engine/input/Input.h"

namespace engine {

namespace {

bool IsDown(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled;
}

bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}

// Unknown and Count are both rejected, so a key that passes is an index from 1 to kKeyCount - 1
// and fits the tables, whose slot 0 stays unused.
bool ValidKey(Key key) {
    return key > Key::Unknown && key < Key::Count;
}

}  // namespace

// ---- switches ----

bool InputState::Switches::Press(int index) {
    if (up[index]) {
        return false;  // released this frame: the new press belongs to the next one
    }
    // A repeated press of a held index is consumed without setting down again, so one hold gives
    // one down edge.
    if (!held[index]) {
        held[index] = true;
        down[index] = true;
    }
    return true;
}

// Example: a press and a release queued together give held and down on the first frame, where the
// release is refused; on the next frame NewFrame has cleared down, so the release sets up.
bool InputState::Switches::Release(int index) {
    if (down[index]) {
        return false;  // pressed this frame: let one frame see it held
    }
    if (held[index]) {
        held[index] = false;
        up[index] = true;
    }
    return true;
}

void InputState::Switches::NewFrame() {
    std::fill(down.begin(), down.end(), false);
    std::fill(up.begin(), up.end(), false);
}

bool InputState::Switches::Any(const std::vector<bool>& flags) const {
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

// ---- reading ----

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        return Touch{};
    }
    return touches_[static_cast<std::size_t>(index)];
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && buttons_.held[button];
}
bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && buttons_.down[button];
}
bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && buttons_.up[button];
}

bool InputState::GetKey(Key key) const {
    return ValidKey(key) && keys_.held[static_cast<int>(key)];
}
bool InputState::GetKeyDown(Key key) const {
    return ValidKey(key) && keys_.down[static_cast<int>(key)];
}
bool InputState::GetKeyUp(Key key) const {
    return ValidKey(key) && keys_.up[static_cast<int>(key)];
}

bool InputState::AnyKey() const {
    return keys_.Any(keys_.held) || buttons_.Any(buttons_.held) ||
           std::any_of(touches_.begin(), touches_.end(), IsDown);
}

bool InputState::AnyKeyDown() const {
    return keys_.Any(keys_.down) || buttons_.Any(buttons_.down) ||
           std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

// ---- feeding ----

void InputState::TouchDown(int fingerId, Vec2 position) {
    pending_.push_back({EventKind::TouchDown, fingerId, position, {}});
}
void InputState::TouchMove(int fingerId, Vec2 position) {
    pending_.push_back({EventKind::TouchMove, fingerId, position, {}});
}
void InputState::TouchUp(int fingerId, Vec2 position) {
    pending_.push_back({EventKind::TouchUp, fingerId, position, {}});
}
void InputState::TouchCancel(int fingerId) {
    pending_.push_back({EventKind::TouchCancel, fingerId, {}, {}});
}
void InputState::MouseMove(Vec2 position) {
    pending_.push_back({EventKind::MouseMove, 0, position, {}});
}
void InputState::MouseButtonDown(int button) {
    pending_.push_back({EventKind::ButtonDown, button, {}, {}});
}
void InputState::MouseButtonUp(int button) {
    pending_.push_back({EventKind::ButtonUp, button, {}, {}});
}
void InputState::KeyDown(Key key) {
    pending_.push_back({EventKind::KeyDown, static_cast<int>(key), {}, {}});
}
void InputState::KeyUp(Key key) {
    pending_.push_back({EventKind::KeyUp, static_cast<int>(key), {}, {}});
}
void InputState::TypeText(std::string utf8) {
    pending_.push_back({EventKind::Text, 0, {}, std::move(utf8)});
}

// ---- latching ----

void InputState::Latch() {
    // Last frame's edges must go before the replay: Press refuses while up is set and Release
    // while down is set, so a waiting event could otherwise never apply.
    buttons_.NewFrame();
    keys_.NewFrame();
    text_.clear();
    StartFrameTouches();

    // Once one event of a finger, button or key has to wait for the next frame, every later
    // event of the same one waits too, so their order is kept.
    enum class Channel { Touch, Button, Key, None };
    auto channelOf = [](EventKind kind) {
        switch (kind) {
            case EventKind::TouchDown:
            case EventKind::TouchMove:
            case EventKind::TouchUp:
            case EventKind::TouchCancel:
                return Channel::Touch;
            case EventKind::ButtonDown:
            case EventKind::ButtonUp:
                return Channel::Button;
            case EventKind::KeyDown:
            case EventKind::KeyUp:
                return Channel::Key;
            case EventKind::MouseMove:
            case EventKind::Text:
                break;
        }
        return Channel::None;
    };
    std::vector<std::pair<Channel, int>> blocked;
    std::vector<Event> waiting;
    for (Event& event : pending_) {
        // The id alone is ambiguous, since finger 1, button 1 and key 1 share the number; pairing
        // it with the channel keeps one from holding back another.
        std::pair<Channel, int> channel{channelOf(event.kind), event.id};
        bool isBlocked = channel.first != Channel::None &&
                         std::find(blocked.begin(), blocked.end(), channel) != blocked.end();
        // Example: down, move and up of one new finger arrive together. The down applies, the move
        // is refused because the touch has just begun, and the up is held back by blocked; the
        // next frame applies the move and then the up.
        if (isBlocked || !Apply(event)) {
            if (!isBlocked) {
                blocked.push_back(channel);
            }
            waiting.push_back(std::move(event));
        }
    }
    // Waiting events now stand ahead of anything queued later, so the next frame replays them
    // first.
    pending_ = std::move(waiting);
    SimulateMouse();
}

void InputState::StartFrameTouches() {
    // Finished touches are removed before the trim below, so the one kept by resize(1) is the
    // oldest finger still down.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !IsDown(t); }),
        touches_.end());
    if (!multiTouch_ && touches_.size() > 1) {
        touches_.resize(1);
    }
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

bool InputState::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::MouseMove:
            mousePosition_ = event.position;
            return true;
        case EventKind::ButtonDown:
            // An invalid button counts as handled, which keeps it out of the tables and stops it
            // from waiting in the queue forever; keys follow the same rule.
            return !ValidButton(event.id) || buttons_.Press(event.id);
        case EventKind::ButtonUp:
            return !ValidButton(event.id) || buttons_.Release(event.id);
        case EventKind::KeyDown:
            return !ValidKey(static_cast<Key>(event.id)) || keys_.Press(event.id);
        case EventKind::KeyUp:
            return !ValidKey(static_cast<Key>(event.id)) || keys_.Release(event.id);
        case EventKind::Text:
            text_ += event.text;
            return true;
        default:
            return ApplyTouch(event);
    }
}

Touch* InputState::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

bool InputState::ApplyTouch(const Event& event) {
    Touch* touch = FindTouch(event.id);
    if (!touch) {
        if (event.kind != EventKind::TouchDown) {
            return true;  // an unknown or ignored finger
        }
        // touches_ may still hold a finger lifted this frame, so a non-empty list does not mean
        // that one is down.
        bool anyDown = std::any_of(touches_.begin(), touches_.end(), IsDown);
        if (!multiTouch_ && !touches_.empty()) {
            // One touch at a time: a finger that lands while another is down is ignored; one
            // that lands as the other is lifted starts on the next frame.
            return anyDown;
        }
        touches_.push_back({event.id, TouchPhase::Began, event.position, {}});
        return true;
    }
    if (!IsDown(*touch)) {
        // Lifted this frame: a new touch of the same finger starts next frame; anything
        // else of it is stale.
        return event.kind != EventKind::TouchDown;
    }
    if (touch->phase == TouchPhase::Began) {
        return false;  // let one frame see the touch begin where it landed
    }
    if (event.kind != EventKind::TouchCancel) {
        // A second down of a finger that is already down counts as a move (a lost up).
        touch->deltaPosition += event.position - touch->position;
        // The phase follows any single step, not the sum: x going 10, 14, 10 within one frame
        // gives Moved with a deltaPosition of 0.
        if (event.position != touch->position) {
            touch->phase = TouchPhase::Moved;
        }
        touch->position = event.position;
    }
    if (event.kind == EventKind::TouchUp) {
        touch->phase = TouchPhase::Ended;
    } else if (event.kind == EventKind::TouchCancel) {
        touch->phase = TouchPhase::Cancelled;
    }
    return true;
}

void InputState::SimulateMouse() {
    Touch* touch = mouseTouchId_ >= 0 ? FindTouch(mouseTouchId_) : nullptr;
    if (mouseTouchId_ >= 0 && (!touch || !simulateMouse_)) {
        // Its touch was dropped (multi-touch switched off) or simulation was switched off.
        if (buttons_.Release(0)) {
            mouseTouchId_ = -1;
        }
        return;
    }
    if (!simulateMouse_) {
        return;
    }
    if (!touch) {
        auto it = std::find_if(touches_.begin(), touches_.end(), IsDown);
        // Press is tried only when a finger is down. It refuses if button 0 was released this
        // frame, and the finger is then picked up on a later frame if it is still down.
        if (it == touches_.end() || !buttons_.Press(0)) {
            return;
        }
        touch = &*it;
        mouseTouchId_ = touch->fingerId;
    }
    // This also runs on the frame of the lift, so button 0 goes up at the point where the finger
    // left. It overrides a MouseMove applied this frame.
    mousePosition_ = touch->position;
    // With two fingers down, lifting the driving one releases button 0 this frame, and the other
    // finger presses it again on the next.
    if (!IsDown(*touch) && buttons_.Release(0)) {
        mouseTouchId_ = -1;
    }
}

}  // namespace engine
