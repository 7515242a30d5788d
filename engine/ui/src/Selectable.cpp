/*
 * Tracks whether a control is usable and pressed, and shows that state as a tint on its target
 * graphic. Methods that change the state finish with RefreshTint, which derives the colour from
 * the flags alone.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) {
        // A control that can no longer be used must not stay pressed or hold the selection.
        pressed_ = false;
        EventSystem* events = EventSystem::Current();
        if (events && events->CurrentSelectedGameObject() == &Owner()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
    RefreshTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = targetGraphic_.Get(); old && old != graphic) {
        // The graphic being let go would otherwise keep the tint of the last state.
        old->SetTint(Color::White());
    }
    targetGraphic_ = graphic;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic_.Get();
    if (!g) {
        return;
    }
    // Disabled outranks pressed, and pressed outranks normal.
    g->SetTint(!interactable_ ? colors.disabled : pressed_ ? colors.pressed : colors.normal);
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelectedGameObject(&Owner());
    }
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (!IsInteractable()) {
        return;
    }
    pressed_ = true;
    Select();
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    pressed_ = false;
    RefreshTint();
}

}  // namespace engine::ui
