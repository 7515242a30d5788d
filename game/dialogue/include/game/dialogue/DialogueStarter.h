#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace game {

/// A button that starts a named dialogue script: it closes the shell's panels and starts
/// the chapter, spending no minutes and setting no completion action.
class DialogueStarter : public engine::Component {
public:
    /// The script to start.
    std::string titleToStart;
    /// Target the saved record of the character this object stands for.
    bool checkForNPC = false;
    /// The button on this object, found when it first becomes active.
    engine::Ref<engine::ui::Button> button;

    /// What a click does.
    void StartDialogue();

    /// The designer fields content files set.
    static void Describe(engine::FieldList<DialogueStarter>& fields);

protected:
    void Start() override;
};

}  // namespace game
