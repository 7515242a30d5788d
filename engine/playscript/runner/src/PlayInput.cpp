// The play-script input of runs without a window.
#include "engine/playscript/PlayInput.h"

#include "engine/input/Input.h"

namespace engine {

// Passes each scripted touch, key and piece of text on to the input state that InstallInput gives
// for the world. All touches carry one finger id, so a press, its moves and its release form one
// gesture.
StatePlayInput::StatePlayInput(World& world) : input_(InstallInput(world)) {}

void StatePlayInput::TouchDown(Vec2 point) {
    input_.TouchDown(kFinger, point);
}
void StatePlayInput::TouchMove(Vec2 point) {
    input_.TouchMove(kFinger, point);
}
void StatePlayInput::TouchUp(Vec2 point) {
    input_.TouchUp(kFinger, point);
}
void StatePlayInput::KeyDown(Key key) {
    input_.KeyDown(key);
}
void StatePlayInput::KeyUp(Key key) {
    input_.KeyUp(key);
}
void StatePlayInput::Type(const std::string& utf8) {
    input_.TypeText(utf8);
}

}  // namespace engine
