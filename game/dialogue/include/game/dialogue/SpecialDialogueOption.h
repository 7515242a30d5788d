#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

/// A special option button of the dialogue panel: an offer (description and price) that
/// sends the conversation down its own path when clicked.
class SpecialDialogueOption : public engine::Component {
public:
    engine::Ref<engine::ui::Text> optionText;
    engine::Ref<engine::ui::Text> pricetext;
    /// The button on the same object, found by SetupAction.
    engine::Ref<engine::ui::Button> buttonComponent;
    /// Run on click.
    std::function<void()> buttonAction;

    /// Makes a click run `action`; nothing when the object has no button.
    void SetupAction(std::function<void()> action);
    /// Writes the description and the price, each when its text is set.
    void SetupDisplay(const std::string& descText, const std::string& amountText);

    /// The designer fields content files set.
    static void Describe(engine::FieldList<SpecialDialogueOption>& fields);
};

}  // namespace game
