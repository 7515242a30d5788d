// A tappable object that acts while the avatar stands by it.
#include "game/world/InteractableObject.h"

#include "engine/core/Log.h"
#include "game/world/BaseNPCInteraction.h"

namespace game {

// Turns a press and release on the object into one call of Interact, provided the player is inside
// its trigger. Trigger events keep _isPlayerNearby, Update keeps the UI lock, and the pointer
// handlers compare where the press began and ended. Awake installs a placeholder that just logs,
// so the real callback has to be assigned after it.
void InteractableObject::DefaultInteractFunction() {
    engine::Log::Warning(
        "DEFAULT INTERACTION FUNCTION. PLEASE ASSIGN A FUNCTION TO THIS CLASS BEFORE START "
        "USING IT.");
}

void InteractableObject::Awake() {
    Interact = &InteractableObject::DefaultInteractFunction;
}

void InteractableObject::Start() {
    _isPlayerNearby = false;
    _isInteractable = true;
}

void InteractableObject::Update() {
    // An empty result leaves LockFunction as it was, so the verdict on a touch's start still holds
    // at its release.
    if (std::optional<bool> locked = TouchBeganOverUi()) {
        LockFunction = *locked;
    }
}

void InteractableObject::OnTriggerEnter(const engine::TriggerEvent& event) {
    if (event.CompareTag("Player")) {
        _isPlayerNearby = true;
    }
}

void InteractableObject::OnTriggerExit(const engine::TriggerEvent& event) {
    if (event.CompareTag("Player")) {
        _isPlayerNearby = false;
    }
}

void InteractableObject::OnPointerDown(engine::ui::PointerEventData& data) {
    startMousePos = data.position;
}

void InteractableObject::OnPointerUp(engine::ui::PointerEventData& data) {
    if (PointerOverUi(data.pointerId)) {
        return;
    }
    endMousePos = data.position;
    if ((endMousePos - startMousePos).Length() <= kTapSlop && !LockFunction && _isPlayerNearby &&
        _isInteractable && Interact) {
        Interact();
    }
}

}  // namespace game
