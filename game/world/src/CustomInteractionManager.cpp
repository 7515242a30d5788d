// Binds a map's tappable objects to the client shell's windows.
#include "game/world/CustomInteractionManager.h"

#include "game/core/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/hud/ZelUIManager.h"
#include "game/world/InteractableObject.h"

namespace game {

// Gives each tappable object listed on a map the action that opens its window in the client shell.
// Start finds the shell through the HUD, and GenerateActions then hands each object a callback
// chosen by its ActionType. The callbacks run later, on their own copies of what they need.
void InteractableObjectData::Describe(engine::FieldList<InteractableObjectData>& fields) {
    fields.Add("ObjectName", &InteractableObjectData::ObjectName);
    fields.Add("TargetIndex", &InteractableObjectData::TargetIndex);
    fields.Add("ActionType", &InteractableObjectData::ActionType);
    fields.Add("ObjectInteractionComponent", &InteractableObjectData::ObjectInteractionComponent);
}

void CustomInteractionManager::Describe(engine::FieldList<CustomInteractionManager>& fields) {
    fields.Add("ObjectList", &CustomInteractionManager::ObjectList);
}

void CustomInteractionManager::Start() {
    if (ObjectList.empty()) {
        SetEnabled(false);
        return;
    }
    if (auto* hud = dynamic_cast<UIManager*>(GameManager::Instance().UIManager.Get());
        hud && hud->SpecialUIManager) {
        // The same object is kept twice: as a component, to tell whether it still exists, and as
        // the interface to call.
        shell_ = hud->SpecialUIManager.Get();
        specialUIManager = hud->SpecialUIManager.Get();
    }
    GenerateActions();
}

void CustomInteractionManager::GenerateActions() {
    // Without a HUD or shell the objects simply keep whatever method they had.
    if (!specialUIManager || !shell_) {
        return;
    }
    for (InteractableObjectData& entry : ObjectList) {
        if (!entry.ObjectInteractionComponent) {
            continue;
        }
        // The shell may go with its scene before the map: the action checks it is still there.
        engine::Ref<engine::Component> shell = shell_;
        IToggleSpecialUI* windows = specialUIManager;
        switch (entry.ActionType) {
            case InteractionActionType::PORTAL:
                // TargetIndex is copied at binding time, so a later change to the entry has no
                // effect until GenerateActions runs again.
                entry.ObjectInteractionComponent->SetInteractionMethod(
                    [shell, windows, index = entry.TargetIndex] {
                        if (shell) {
                            windows->ToggleTransportSelection(index);
                        }
                    });
                break;
            case InteractionActionType::HOME_DOOR:
                entry.ObjectInteractionComponent->SetInteractionMethod([shell, windows] {
                    if (shell) {
                        windows->ToggleTransportWindow();
                    }
                });
                break;
            // Other action types get no method from here.
            default:
                break;
        }
    }
}

}  // namespace game
