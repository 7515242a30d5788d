// The loading cover and its registration with the game manager.
#include "game/hud/UILoadingScreen.h"

#include "engine/core/Singleton.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void UILoadingScreen::Awake() {
    // Only a running game's manager: a user-interface scene loaded on its own makes none.
    GameManager* manager = engine::Singleton<GameManager>::Instance();
    if (manager && !manager->UILoadingScreen) {
        manager->UILoadingScreen = this;
    }
}

void UILoadingScreen::Show(int index) {
    if (TopObjects.empty()) {
        return;
    }
    if (index >= 0) {
        SetShown(ScrollingBG, true);
        for (const auto& cover : TopObjects) {
            SetShown(cover, false);
        }
        if (index < static_cast<int>(TopObjects.size())) {
            SetShown(TopObjects[static_cast<std::size_t>(index)], true);
        }
        return;
    }
    SetShown(DefaultObject, true);
    SetShown(ScrollingBG, false);
    for (const auto& cover : TopObjects) {
        SetShown(cover, false);
    }
}

void UILoadingScreen::Close() {
    SetShown(ScrollingBG, false);
    SetShown(DefaultObject, false);
    for (const auto& cover : TopObjects) {
        SetShown(cover, false);
    }
}

}  // namespace game
