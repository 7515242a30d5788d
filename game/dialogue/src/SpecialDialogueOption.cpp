/*
 * One special answer's button: SetupAction ties a stored action to its click, and SetupDisplay
 * fills whichever of its two texts are present.
 */
#include "game/dialogue/SpecialDialogueOption.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void SpecialDialogueOption::SetupAction(std::function<void()> action) {
    // Without a button on the same object the action is not stored, so the option stays without
    // effect.
    buttonComponent = GetComponent<engine::ui::Button>();
    if (!buttonComponent) {
        return;
    }
    buttonAction = std::move(action);
    buttonComponent->onClick.AddListener([self = engine::Ref<SpecialDialogueOption>(this)] {
        // From a copy: the action may replace itself.
        if (self && self->buttonAction) {
            auto action = self->buttonAction;
            action();
        }
    });
}

void SpecialDialogueOption::SetupDisplay(const std::string& descText,
                                         const std::string& amountText) {
    if (optionText) {
        optionText->SetText(descText);
    }
    if (pricetext) {
        pricetext->SetText(amountText);
    }
}

}  // namespace game
