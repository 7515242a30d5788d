#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

/// The stack of back actions: the device's back key (Escape) runs the top one, so each
/// screen in front says what "back" means. One per process.
class ButtonManager : public engine::Component {
public:
    using Action = std::function<void()>;

    /// The registered instance, or nullptr.
    static ButtonManager* Instance();

    /// Pushes an action.
    void RegisterBackAction(Action onBackClicked);
    /// Pops the top action (nothing on an empty stack); callers pop only what they pushed.
    void UnregisterBackAction();
    /// Runs the top action, leaving it on the stack unless `unregisAct`; nothing on an empty
    /// stack.
    void ExecuteBackAction(bool unregisAct);
    /// Pops every action.
    void EmptyActionStack();
    /// Changes the map to `scenename` through the game manager.
    void LoadCertainScene(const std::string& scenename);
    /// Does nothing.
    void GoToMenu();

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Action> _actionStack;
};

}  // namespace game
