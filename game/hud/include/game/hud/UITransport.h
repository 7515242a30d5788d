#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// The trip window: a picture of the port with one button per destination map. Choosing one
/// asks for confirmation, spends 20 minutes and changes the map; with the day spent the trip
/// is refused and the day report follows.
class UITransport : public engine::Component {
public:
    /// The whole window; without it the component switches itself off.
    engine::Ref<engine::SceneObject> panel;
    /// The picture of the area, shown when the window opens in full.
    engine::Ref<engine::SceneObject> _mapPanel;
    /// The destination buttons' part.
    engine::Ref<engine::SceneObject> _selectionPanel;
    engine::Ref<engine::ui::Button> closeButton;
    /// One per destination, index-aligned with the three lists below.
    std::vector<engine::Ref<engine::ui::Button>> transportButtons;
    std::vector<std::string> targetSceneNames;
    std::vector<engine::ui::SpritePtr> targetPreviewSprite;
    std::vector<std::string> targetDestinationNames;
    engine::Ref<engine::SceneObject> confirmPanel;
    engine::Ref<engine::ui::Button> confirmOKButton;
    engine::Ref<engine::ui::Button> confirmCloseButton;
    engine::Ref<engine::ui::Text> confirmDescriptionText;
    engine::Ref<engine::ui::Text> extraConfirmDescriptionText;
    /// The confirmed move waiting for OK; empty when no confirmation is up.
    std::function<void()> TransportAction;
    engine::Ref<engine::ui::Image> mapPreview;
    /// Button face of a destination that can be chosen, and of the map already loaded.
    engine::ui::SpritePtr locationTargetSprite;
    engine::ui::SpritePtr locationCurrentSprite;
    /// Called whenever the window closes (the shell restores its map button).
    std::function<void()> OnClosed;
    /// True when the window was opened without the area picture.
    bool PortalMode = false;

    /// Shows the window (with the area picture when `OpenAll`) and marks the current map.
    void Open(bool OpenAll);
    /// Hides the window and its parts and calls OnClosed.
    void Close();
    /// Asks whether to travel to that destination.
    void OpenConfirmation(const std::string& destinationSceneName,
                          const std::string& destinationName, const engine::ui::SpritePtr& sprite);
    /// Marks each destination: the loaded map's button shows the "current" face and is off.
    void CheckCurrentSceneName();
    /// Closes the window, changes the map and records the new location.
    void ExecuteTransport(const std::string& sceneName, const std::string& mapName);
    /// Index of the current map in targetSceneNames, or -1.
    int GetCurrentMapIndex() const;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<UITransport>& fields);

protected:
    void Awake() override;
    void Start() override;

private:
    void ConfirmedMove(std::string sceneName, std::string destinationName);
    void HideConfirmation();

    engine::Tween confirmTween_;
};

}  // namespace game
