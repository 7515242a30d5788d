/*
 * Connects input to worlds: InstallInput registers the latching system on a given world, while the
 * Input functions look up the current world's InputState on each call and forward to it, so they
 * keep no state of their own.
 */
#include "engine/input/Input.h"

namespace engine {

InputState& InstallInput(World& world) {
    InputState& state = world.Service<InputState>();
    // The check keeps repeated calls from adding a second system, whose extra Latch would clear
    // the down and up flags before the frame's components read them.
    if (!world.GetSystem<InputSystem>()) {
        world.AddSystem<InputSystem>(state);
    }
    return state;
}

namespace Input {

InputState& State() {
    return World::Current().Service<InputState>();
}

int GetTouchCount() {
    return State().TouchCount();
}
Touch GetTouch(int index) {
    return State().GetTouch(index);
}
bool GetMouseButton(int button) {
    return State().GetMouseButton(button);
}
bool GetMouseButtonDown(int button) {
    return State().GetMouseButtonDown(button);
}
bool GetMouseButtonUp(int button) {
    return State().GetMouseButtonUp(button);
}
Vec2 MousePosition() {
    return State().MousePosition();
}
bool GetKey(Key key) {
    return State().GetKey(key);
}
bool GetKeyDown(Key key) {
    return State().GetKeyDown(key);
}
bool GetKeyUp(Key key) {
    return State().GetKeyUp(key);
}
bool AnyKey() {
    return State().AnyKey();
}
bool AnyKeyDown() {
    return State().AnyKeyDown();
}
const std::string& InputString() {
    return State().InputString();
}
bool MultiTouchEnabled() {
    return State().MultiTouchEnabled();
}
void SetMultiTouchEnabled(bool enabled) {
    State().SetMultiTouchEnabled(enabled);
}

}  // namespace Input

}  // namespace engine
