/*
 * Keeps a stack of back actions and runs the top one on Escape or on request. The action
 * registered last answers first, and with an empty stack going back does nothing.
 */
#include "game/core/ButtonManager.h"

#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"

namespace game {

ButtonManager* ButtonManager::Instance() {
    return engine::Singleton<ButtonManager>::Instance();
}

void ButtonManager::Awake() {
    engine::Singleton<ButtonManager>::RegisterFirstWins(*this);
}

void ButtonManager::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        // With false the action stays registered, so the next Escape runs it again unless it has
        // removed itself.
        ExecuteBackAction(false);
    }
}

void ButtonManager::RegisterBackAction(Action onBackClicked) {
    _actionStack.push_back(std::move(onBackClicked));
}

void ButtonManager::UnregisterBackAction() {
    if (!_actionStack.empty()) {
        _actionStack.pop_back();
    }
}

void ButtonManager::ExecuteBackAction(bool unregisAct) {
    if (_actionStack.empty()) {
        return;
    }
    // A copy: the action may push or pop while it runs.
    Action top = _actionStack.back();
    if (top) {
        top();
    }
    // Pops whatever is on top by now. An action run with true must therefore not unregister itself
    // too, or the entry below it is lost.
    if (unregisAct) {
        UnregisterBackAction();
    }
}

void ButtonManager::EmptyActionStack() {
    _actionStack.clear();
}

void ButtonManager::LoadCertainScene(const std::string& scenename) {
    GameManager::Instance().ChangeSceneAdditive(scenename);
}

void ButtonManager::GoToMenu() {}

}  // namespace game
