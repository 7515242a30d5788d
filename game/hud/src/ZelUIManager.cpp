// The client HUD shell: its window toggles, settings switches and log-out question.
#include "game/hud/ZelUIManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameData.h"
#include "game/hud/PanelAnimation.h"
#include "game/hud/SessionExit.h"
#include "game/hud/UITransport.h"
#include "game/ui/UIGeneralController.h"

namespace game {

namespace {

// Length of an opening or closing animation in seconds. Presses that arrive while it plays are
// ignored by the toggles, so a longer time also makes the HUD slower to react.
constexpr float kWindowSeconds = 0.5f;

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayGeneralUIBtnClickSfx();
    }
}

// A missing panel counts as closed, so callers can ask about windows that the scene does not have.
bool IsOpen(const engine::SceneObject* panel) {
    return panel && panel->ActiveSelf();
}

}  // namespace

// Wires the buttons to the toggles. The listeners hold a Ref and test it before use, because a
// button or the audio manager may call them after this component is gone.
void ZelUIManager::Start() {
    engine::Log::Info("ZEL UI MANAGER START");
    engine::Ref<ZelUIManager> self(this);
    auto bind = [&self](const engine::Ref<engine::ui::Button>& button, Toggle toggle) {
        if (engine::ui::Button* b = button.Get()) {
            b->onClick.AddListener([self, toggle] {
                if (self) {
                    (self.Get()->*toggle)();
                }
            });
        }
    };
    bind(pirlaButton, &ZelUIManager::TogglePirlaPanel);
    bind(settingButton, &ZelUIManager::ToggleSettingPanel);
    bind(mapButton, &ZelUIManager::ToggleTransportPanel);
    bind(tutorialButton, &ZelUIManager::ToggleTutorial);
    bind(tutorialCloseBtn, &ZelUIManager::ToggleTutorial);
    bind(closeVisMisPanel, &ZelUIManager::ToggleVisMis);
    bind(logoutButton, &ZelUIManager::ShowConfirmQuitPopup);
    if (UITransport* transport = uiTransport.Get()) {
        // The transport window can also close by itself, without ToggleTransportPanel. This puts
        // the map button back to its closed face in that case.
        transport->OnClosed = [self] {
            if (self) {
                SetFace(self->mapButton.Get(), self->mapButtonOff, false);
            }
        };
    }
    UpdateSettingButtons();
    // Turns an AudioManager switch into a click listener. The click sound is requested before the
    // flip, so switching the sound off is still preceded by its click. The button faces are
    // refreshed from the callback handed to the flip, not right here, so that they show the new
    // state.
    auto audioSwitch = [self](void (AudioManager::*flip)(const std::function<void()>&)) {
        return [self, flip] {
            AudioManager* audio = AudioManager::Instance();
            if (!audio) {
                return;
            }
            audio->PlayGeneralUIBtnClickSfx();
            (audio->*flip)([self] {
                if (self) {
                    self->UpdateSettingButtons();
                }
            });
        };
    };
    if (engine::ui::Button* sound = soundButton.Get()) {
        sound->onClick.AddListener(audioSwitch(&AudioManager::ToggleSFX));
    }
    if (engine::ui::Button* music = musicButton.Get()) {
        music->onClick.AddListener(audioSwitch(&AudioManager::ToggleBGM));
    }
    // A player who is not logged in gets the tutorial at once. It goes through the ordinary
    // toggle, so it takes up the shared tween like a button press.
    if (!GameData::Instance().IsLoggedIn) {
        ToggleTutorial();
    }
}

// Built anew on each call, because it holds plain pointers that are only meant for the toggle in
// progress.
ZelUIManager::ButtonWindow ZelUIManager::StatusWindow() const {
    return {pirlaPanel.Get(), pirlaButton.Get(), pirlaSpriteOn, pirlaSpriteOff, false};
}

ZelUIManager::ButtonWindow ZelUIManager::SettingWindow() const {
    return {settingPanel.Get(), settingButton.Get(), settingSpriteOn, settingSpriteOff, false};
}

// The panel belongs to the transport component. Without that component the panel is null, which
// IsOpen reads as closed and ToggleButtonWindow ignores.
ZelUIManager::ButtonWindow ZelUIManager::TripWindow() const {
    UITransport* transport = uiTransport.Get();
    return {transport ? transport->panel.Get() : nullptr, mapButton.Get(), mapButtonOn,
            mapButtonOff, true};
}

void ZelUIManager::TogglePirlaPanel() {
    ToggleButtonWindow(StatusWindow(), {{SettingWindow(), &ZelUIManager::ToggleSettingPanel},
                                        {TripWindow(), &ZelUIManager::ToggleTransportPanel}});
}

void ZelUIManager::ToggleSettingPanel() {
    ToggleButtonWindow(SettingWindow(), {{StatusWindow(), &ZelUIManager::TogglePirlaPanel},
                                         {TripWindow(), &ZelUIManager::ToggleTransportPanel}});
}

void ZelUIManager::ToggleTransportPanel() {
    ToggleButtonWindow(TripWindow(), {{StatusWindow(), &ZelUIManager::TogglePirlaPanel},
                                      {SettingWindow(), &ZelUIManager::ToggleSettingPanel}});
}

// Shared body of the three button windows: closes the others that are open, then opens or closes
// its own. All of them use the one tween member, which therefore also locks out presses during an
// animation.
void ZelUIManager::ToggleButtonWindow(
    const ButtonWindow& window, std::initializer_list<std::pair<ButtonWindow, Toggle>> others) {
    // The click sounds even when the press is then ignored.
    Click();
    if (tween.IsPlaying() || !window.panel) {
        return;
    }
    // Each nested toggle starts its own animation, so only the first open one closes now.
    for (const auto& [other, toggle] : others) {
        // Example: settings is pressed while the status window is open. The nested
        // TogglePirlaPanel finds settings still closed and starts closing its own panel; this call
        // then goes on to open settings. The lock was tested before the loop, so the nested
        // animation does not stop it.
        if (IsOpen(other.panel)) {
            (this->*toggle)();
        }
    }
    engine::Ref<ZelUIManager> self(this);
    if (!IsOpen(window.panel)) {
        if (window.isTransport) {
            // The panel came from uiTransport, so a window that got past the null test above has
            // its component.
            uiTransport->Open(true);
        }
        tween = OpenVertically(*window.panel, kWindowSeconds, engine::Ease::OutCubic);
        SetFace(window.button, window.on, true);
        return;
    }
    // The window argument is a temporary of the caller, and the callback may run after this call.
    // It therefore gets its own copies, with the button as a Ref that can turn out empty.
    engine::Ref<engine::ui::Button> button(window.button);
    engine::ui::SpritePtr off = window.off;
    bool isTransport = window.isTransport;
    tween = CloseVertically(*window.panel, kWindowSeconds, engine::Ease::OutCubic, *this,
                            [self, button, off, isTransport] {
                                // On opening, the button changes its face at once; on closing, the
                                // change is left to this callback, as is the Close call of the
                                // transport component.
                                SetFace(button.Get(), off, false);
                                if (isTransport && self && self->uiTransport) {
                                    self->uiTransport->Close();
                                }
                            });
}

void ZelUIManager::ToggleTutorial() {
    ToggleViewer(tutorialPanel.Get());
}

void ZelUIManager::ToggleVisMis() {
    ToggleViewer(visionMissionPanel.Get());
}

// Shared by the tutorial and the vision panel, which have no button face to change. The status and
// transport windows are closed first; the viewer then opens or closes in the same call, although
// their closing has just taken the tween.
void ZelUIManager::ToggleViewer(engine::SceneObject* viewer) {
    Click();
    if (tween.IsPlaying() || !viewer) {
        return;
    }
    if (IsOpen(pirlaPanel.Get())) {
        TogglePirlaPanel();
    }
    if (IsOpen(TripWindow().panel)) {
        ToggleTransportPanel();
    }
    if (!IsOpen(viewer)) {
        tween = OpenVertically(*viewer, kWindowSeconds, engine::Ease::OutCubic);
    } else {
        tween = CloseVertically(*viewer, kWindowSeconds, engine::Ease::OutCubic, *this);
    }
}

// Face and label are independent: a missing image or sprite leaves the picture as it is, yet the
// label still takes the open or closed colour.
void ZelUIManager::SetFace(engine::ui::Button* button, const engine::ui::SpritePtr& face,
                           bool open) {
    if (!button) {
        return;
    }
    if (auto* image = button->Owner().GetComponent<engine::ui::Image>(); image && face) {
        image->sprite = face;
    }
    if (auto* label = button->Owner().GetComponentInChildren<engine::ui::Text>(true)) {
        label->color = open ? engine::Color::White() : kClosedTextColor;
    }
}

// Reads the state from AudioManager instead of keeping a copy, so it can be called after any
// change. Without an audio manager the faces stay as they are.
void ZelUIManager::UpdateSettingButtons() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) {
        return;
    }
    auto show = [](const engine::Ref<engine::ui::Button>& button, const engine::ui::SpritePtr& on,
                   const engine::ui::SpritePtr& off, bool isOn) {
        if (!button) {
            return;
        }
        auto* image = button->Owner().GetComponent<engine::ui::Image>();
        // Picks the sprite for the current state; if that one is not set, the old picture stays.
        if (const engine::ui::SpritePtr& face = isOn ? on : off; image && face) {
            image->sprite = face;
        }
    };
    show(musicButton, musicSpriteOn, musicSpriteOff, audio->MusicOn());
    show(soundButton, soundSpriteOn, soundSpriteOff, audio->SoundOn());
}

// Despite its name this asks about logging out, not about quitting. Nothing is sent until the
// player confirms, which leads to OnLogout.
void ZelUIManager::ShowConfirmQuitPopup() {
    UIPopupConfirm* confirm = UIGeneralController::GetUIPopupConfirm();
    if (!confirm) {
        return;
    }
    // Both actions are set, so a cancel never runs what an earlier question left behind.
    confirm->Open(
        "Apakah anda yakin ingin log out dari akun ini?",
        [self = engine::Ref<ZelUIManager>(this)] {
            if (self) {
                self->OnLogout();
            }
        },
        nullptr);
}

void ZelUIManager::OnLogout() {
    SessionExit::RequestLogout();
}

// The toggles close only what is open, so each window is tested first; an unconditional call would
// open a closed one. As with a button press, nothing happens while an animation is playing. The
// tutorial and vision panels are not touched.
void ZelUIManager::CloseAll() {
    if (IsOpen(pirlaPanel.Get())) {
        TogglePirlaPanel();
    }
    if (IsOpen(settingPanel.Get())) {
        ToggleSettingPanel();
    }
    if (IsOpen(TripWindow().panel)) {
        ToggleTransportPanel();
    }
}

void ZelUIManager::SetInstructionPanel(bool shown) {
    if (instructionPanel) {
        instructionPanel->SetActive(shown);
    }
}

}  // namespace game
