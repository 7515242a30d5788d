// The way out of a map: asks before moving the player to another map.
#include "game/world/WarpPortal.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/BaseUIManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/ui/UIGeneralController.h"

namespace game {

void WarpPortal::Start() {
    col = Owner().GetComponent<engine::Collider>();
    if (col) {
        col->isTrigger = true;
    }
}

void WarpPortal::OnTriggerEnter(const engine::TriggerEvent& event) {
    if (!event.CompareTag("Player")) {
        return;
    }
    enableTouch = true;
    if (UIGeneralController::AnyPopupMissing()) {
        engine::Log::Info("Portal Triggered");
        return;
    }
    UIGeneralController::GetUIPopupConfirm()->Open(
        "Pindah ke map <color=#228822>" + destinationMapName + "</color>?",
        [portal = engine::Ref<WarpPortal>(this)] {
            if (portal) {
                portal->Confirm();
            }
        },
        nullptr);
}

void WarpPortal::Confirm() {
    enableTouch = true;
    GameData::Instance().LastLoadedMapName = destinationMapName;
    GameManager& manager = GameManager::Instance();
    if (manager.UIManager) {
        manager.UIManager->SetLocationText(destinationMapName);
    }
    // The map is swapped rather than loaded beside this one: two maps at once would stand two
    // avatars and two cameras on top of each other. The swap saves and closes the loading screen.
    manager.ChangeSceneAdditive(destinationSceneName);
}

void WarpPortal::OnTriggerExit(const engine::TriggerEvent& event) {
    if (event.CompareTag("Player")) {
        enableTouch = false;
    }
}

}  // namespace game
