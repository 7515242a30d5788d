#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "game/hud/IToggleSpecialUI.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace game {

class UITransport;

/// The client edition's HUD shell: the value-status panel, the settings window, the trip
/// window, the tutorial and vision/mission viewers, the instruction banner and the log-out
/// question. One window animation runs at a time; opening a window closes those it
/// conflicts with.
class ZelUIManager : public engine::Component, public IToggleSpecialUI {
public:
    engine::Ref<engine::SceneObject> pirlaPanel;
    engine::Ref<engine::ui::Button> pirlaButton;
    engine::ui::SpritePtr pirlaSpriteOn, pirlaSpriteOff;
    engine::Ref<engine::SceneObject> settingPanel;
    engine::Ref<engine::SceneObject> tutorialPanel;
    engine::Ref<engine::SceneObject> visionMissionPanel;
    engine::Ref<engine::SceneObject> instructionPanel;
    engine::Ref<engine::ui::Button> closeVisMisPanel;
    engine::Ref<engine::ui::Button> settingButton;
    engine::Ref<engine::ui::Button> soundButton, musicButton;
    engine::Ref<engine::ui::Button> tutorialButton, tutorialCloseBtn;
    engine::Ref<engine::ui::Button> logoutButton;
    engine::ui::SpritePtr settingSpriteOn, settingSpriteOff;
    engine::ui::SpritePtr soundSpriteOn, soundSpriteOff;
    engine::ui::SpritePtr musicSpriteOn, musicSpriteOff;
    engine::Ref<UITransport> uiTransport;
    engine::Ref<engine::ui::Button> mapButton;
    engine::ui::SpritePtr mapButtonOn, mapButtonOff;
    /// The last window animation started.
    engine::Tween tween;

    /// A shell button's text colour once its window has closed (white while it is open).
    static constexpr engine::Color kClosedTextColor{99 / 255.0f, 101 / 255.0f, 120 / 255.0f, 1};

    void TogglePirlaPanel();
    void ToggleSettingPanel();
    void ToggleTransportPanel();
    void ToggleTutorial();
    void ToggleVisMis();
    /// The music and sound switches' faces from the audio settings.
    void UpdateSettingButtons();
    /// Asks whether to log out.
    void ShowConfirmQuitPopup();
    /// Logs out through the session reporting.
    void OnLogout();
    /// Closes the value-status panel, the settings window and the trip window where open.
    void CloseAll();
    /// Shows or hides the instruction banner at once.
    void SetInstructionPanel(bool shown);
    void ToggleVisionMissionWindow() { ToggleVisMis(); }

    void ToggleStatusWindow() override { TogglePirlaPanel(); }
    void TogglePhoneWindow() override {}
    void ToggleTransportWindow() override { ToggleTransportPanel(); }
    void ToggleReportWindow() override {}
    void ToggleArchiveWindow() override {}
    void ToggleSettingWindow() override { ToggleSettingPanel(); }
    void ToggleMissionWindow() override {}
    void ToggleTransportSelection(int) override {}

    /// The designer fields content files set.
    static void Describe(engine::FieldList<ZelUIManager>& fields);

protected:
    void Start() override;

private:
    /// A window opened by a shell button whose face and text follow it.
    struct ButtonWindow {
        engine::SceneObject* panel;
        engine::ui::Button* button;
        engine::ui::SpritePtr on, off;
        bool isTransport;
    };
    ButtonWindow StatusWindow() const;
    ButtonWindow SettingWindow() const;
    ButtonWindow TripWindow() const;
    using Toggle = void (ZelUIManager::*)();
    /// The shared steps of the three button windows; `others` are closed first when open.
    void ToggleButtonWindow(const ButtonWindow& window,
                            std::initializer_list<std::pair<ButtonWindow, Toggle>> others);
    void ToggleViewer(engine::SceneObject* viewer);
    static void SetFace(engine::ui::Button* button, const engine::ui::SpritePtr& face, bool open);
};

}  // namespace game
