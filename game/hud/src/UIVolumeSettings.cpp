// The settings window's volume sliders.
#include "game/hud/UIVolumeSettings.h"

#include "engine/ui/Slider.h"
#include "game/core/AudioManager.h"

namespace game {

// Connects two sliders to the music and effect volumes of the AudioManager. Awake attaches
// listeners that pass on each change, and OnEnable brings the current volumes back into the
// sliders whenever the window is shown.
void UIVolumeSettings::Awake() {
    if (engine::ui::Slider* music = musicSlider.Get()) {
        music->onValueChanged.AddListener([](float value) {
            // Looked up on each change instead of being captured, so the listener copes with an
            // AudioManager that appears later or has gone.
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->ToggleBGMVol(value);
            }
        });
    }
    if (engine::ui::Slider* sound = soundSlider.Get()) {
        sound->onValueChanged.AddListener([](float value) {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->ToggleSFXVol(value);
            }
        });
    }
}

void UIVolumeSettings::OnEnable() {
    AudioManager* audio = AudioManager::Instance();
    // Without an AudioManager the sliders keep their positions.
    if (!audio) {
        return;
    }
    // Shown without notifying: opening the window must not write the preferences.
    if (engine::ui::Slider* music = musicSlider.Get()) {
        music->SetValueWithoutNotify(audio->GetCurrentBGMVolume());
    }
    if (engine::ui::Slider* sound = soundSlider.Get()) {
        sound->SetValueWithoutNotify(audio->GetCurrentSfxVolume());
    }
}

}  // namespace game
