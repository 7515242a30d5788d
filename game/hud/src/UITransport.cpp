// The trip window: destinations, the confirmation and the 20-minute move.
#include "game/hud/UITransport.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DayCycle.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/hud/UIManager.h"

namespace game {

namespace {

// Lets the player pick a destination, confirm it and travel there for 20 minutes of the day's
// energy. A destination button fills the confirmation and stores the pending move in
// TransportAction; the OK button runs it. ConfirmedMove then either pays and changes the scene, or
// closes the window and ends the working day. The destination lists are parallel: index i means
// the same place in each.
constexpr float kConfirmSeconds = 0.25f;
constexpr const char* kTripMinutes = "20";

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayGeneralUIBtnClickSfx();
    }
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Attaches a handler that runs only while the window still exists; a missing button is skipped.
template <class F>
void OnClick(const engine::Ref<engine::ui::Button>& button, engine::Ref<UITransport> self, F f) {
    if (engine::ui::Button* b = button.Get()) {
        b->onClick.AddListener([self, f] {
            if (self) {
                f(*self);
            }
        });
    }
}

}  // namespace

void UITransport::Awake() {
    if (!panel) {
        SetEnabled(false);
    }
}

void UITransport::Start() {
    engine::Ref<UITransport> self(this);
    OnClick(closeButton, self, [](UITransport& t) { t.Close(); });
    bool listsComplete = !targetSceneNames.empty() && !targetPreviewSprite.empty() &&
                         !targetDestinationNames.empty();
    for (std::size_t i = 0; i < transportButtons.size(); ++i) {
        engine::ui::Button* button = transportButtons[i].Get();
        if (!button) {
            continue;
        }
        // Lists of unequal length: only the indices every list has can be chosen.
        if (!listsComplete || i >= targetSceneNames.size() || i >= targetPreviewSprite.size() ||
            i >= targetDestinationNames.size()) {
            button->SetInteractable(false);
            continue;
        }
        // Captures just the index, so the lists are read at the time of the click.
        OnClick(transportButtons[i], self, [i](UITransport& t) {
            t.OpenConfirmation(t.targetSceneNames[i], t.targetDestinationNames[i],
                               t.targetPreviewSprite[i]);
        });
    }
    OnClick(confirmOKButton, self, [](UITransport& t) {
        // Runs from a copy, because the move closes the window and HideConfirmation clears
        // TransportAction. Without the copy the function would be destroyed while it is still
        // running.
        if (auto action = t.TransportAction) {
            action();
        }
    });
    OnClick(confirmCloseButton, self, [](UITransport& t) {
        Click();
        t.HideConfirmation();
    });
}

void UITransport::Open(bool OpenAll) {
    if (panel) {
        Click();
        panel->SetActive(true);
        // Open(true) shows the map and the selection; Open(false) is portal mode and shows the
        // selection without turning the map on.
        PortalMode = !OpenAll;
        if (OpenAll) {
            SetShown(_mapPanel, true);
        }
        SetShown(_selectionPanel, true);
    }
    CheckCurrentSceneName();
    // The first entry of targetSceneNames counts as home. For other maps the flag is left as it
    // is.
    if (GetCurrentMapIndex() == 0) {
        GameData::Instance().IsAtHome = true;
    }
}

void UITransport::Close() {
    HideConfirmation();
    SetShown(panel, false);
    SetShown(_mapPanel, false);
    SetShown(_selectionPanel, false);
    if (OnClosed) {
        OnClosed();
    }
}

void UITransport::HideConfirmation() {
    SetShown(confirmPanel, false);
    // Dropping the pending move means a later OK cannot start a trip that was called off.
    TransportAction = nullptr;
}

void UITransport::CheckCurrentSceneName() {
    GameManager& manager = GameManager::Instance();
    for (std::size_t i = 0; i < transportButtons.size() && i < targetSceneNames.size(); ++i) {
        engine::ui::Button* button = transportButtons[i].Get();
        if (!button) {
            continue;
        }
        // The place the player is already in gets the other sprite and a disabled button, so no
        // time can be spent on going nowhere.
        bool current = manager.CheckIsSceneLoaded(targetSceneNames[i]);
        if (auto* face = button->Owner().GetComponent<engine::ui::Image>()) {
            const engine::ui::SpritePtr& sprite =
                current ? locationCurrentSprite : locationTargetSprite;
            if (sprite) {
                face->sprite = sprite;
            }
        }
        button->SetInteractable(!current);
    }
}

int UITransport::GetCurrentMapIndex() const {
    const std::string& current = GameManager::Instance().GetCurrentMapName();
    for (std::size_t i = 0; i < targetSceneNames.size(); ++i) {
        if (targetSceneNames[i] == current) {
            return static_cast<int>(i);
        }
    }
    // No listed scene matches the current map; -1 cannot be mistaken for home at index 0.
    return -1;
}

void UITransport::OpenConfirmation(const std::string& destinationSceneName,
                                   const std::string& destinationName,
                                   const engine::ui::SpritePtr& sprite) {
    Click();
    if (engine::ui::Text* question = confirmDescriptionText.Get()) {
        question->SetText("Pindah ke area <color=green>" + destinationName + "</color>?");
    }
    if (engine::ui::Text* cost = extraConfirmDescriptionText.Get()) {
        cost->SetText("Aksi ini akan memakan waktu 20 menit.");
    }
    if (engine::ui::Image* preview = mapPreview.Get()) {
        preview->sprite = sprite;
    }
    // Keeps copies of both names, as the parameters are references into the destination lists.
    TransportAction = [self = engine::Ref<UITransport>(this), destinationSceneName,
                       destinationName] {
        if (self) {
            self->ConfirmedMove(destinationSceneName, destinationName);
        }
    };
    if (confirmPanel) {
        // HideConfirmation leaves the scale at 1, so it is set back to 0 here, before activation,
        // to avoid a flash at full size.
        confirmPanel->GetTransform().SetLocalScale({1, 0, 1});
        confirmPanel->SetActive(true);
        confirmTween_ = engine::Tween::ScaleY(confirmPanel->GetTransform(), 1, kConfirmSeconds)
                            .SetEase(engine::Ease::OutCubic);
    }
}

// Takes the names by value, so they last through the whole move whatever happens to the stored
// action.
void UITransport::ConfirmedMove(std::string sceneName, std::string destinationName) {
    GameManager& manager = GameManager::Instance();
    ProgressManager* progress = manager.ProgressManager.Get();
    // A missing ProgressManager takes the same path as too little energy: no trip, and the day
    // ends.
    if (progress && progress->UseEnergy(kTripMinutes, true)) {
        Click();
        ExecuteTransport(sceneName, destinationName);
        return;
    }
    engine::Log::Info("[NPC Interaction] Not enough time. Replenishing.");
    // The window stays usable for the next day: the pending move is dropped.
    HideConfirmation();
    Close();
    // Comes last, when the trip window and its confirmation are already hidden.
    EndWorkingDay();
}

void UITransport::ExecuteTransport(const std::string& sceneName, const std::string& mapName) {
    Close();
    GameManager& manager = GameManager::Instance();
    manager.ChangeSceneAdditive(sceneName);
    if (manager.UIManager) {
        manager.UIManager->SetLocationText(mapName);
    }
    GameData& model = GameData::Instance();
    // Stores the displayed destination name, not the scene name that ChangeSceneAdditive received.
    model.LastLoadedMapName = mapName;
    HideConfirmation();
    if (manager.UIManager) {
        manager.UIManager->UpdateStatusDisplay();
    }
    // Saved at the end, so that the new map name is included.
    model.SaveToDevice();
}

}  // namespace game
