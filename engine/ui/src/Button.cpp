/*
 * Runs a button's click listeners on a pointer click or a direct call to Press, but only while the
 * button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

Image* Button::GetImage() const {
    return dynamic_cast<Image*>(TargetGraphic());
}

Text* Button::GetText() const {
    return Owner().GetComponentInChildren<Text>(true);
}

void Button::OnPointerClick(PointerEventData& /*data*/) {
    Press();
}

}  // namespace engine::ui
