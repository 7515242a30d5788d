#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// Background music and sound effects on two sources, with the music and sound switches
/// and volumes kept in the preferences. One per process.
class AudioManager : public engine::Component {
public:
    using ClipPtr = engine::Asset<engine::AudioClip>;

    /// Designer fields: bgmPlayer, sfxPlayer, BGMClips, SFXClips.
    static void Describe(engine::FieldList<AudioManager>& fields);

    /// Designer-set sources for music and for sound effects.
    engine::Ref<engine::AudioSource> bgmPlayer;
    engine::Ref<engine::AudioSource> sfxPlayer;
    /// Designer lists of clips; the index is the clip number.
    std::vector<ClipPtr> BGMClips;
    std::vector<ClipPtr> SFXClips;
    /// The clips by name, built at start.
    std::map<std::string, ClipPtr> BGMDict;
    std::map<std::string, ClipPtr> SFXDict;

    /// The registered instance, or nullptr; never creates one.
    static AudioManager* Instance();
    bool MusicOn() const { return musicOn; }
    bool SoundOn() const { return soundOn; }

    /// Plays music clip `index` at the stored volume and saves the settings.
    void PlayBGM(int index);
    /// Plays sound-effect clip `index` (ending the previous effect) and saves the settings.
    void PlaySFX(int index);
    /// Sound effect 0: the general click.
    void PlayGeneralUIBtnClickSfx();
    /// Sound effect 2: score gain in a minigame.
    void PlayScoreGainMinigameSfx();
    /// Sound effect 3: penalty in a minigame.
    void PlayPunishmentMinigameSfx();
    /// Sound effect 4: a minigame's result screen opens.
    void PlayOpenResultMinigameSfx();
    /// Fades the music out and starts the named clip.
    void PlayBGM(const std::string& clipName);
    /// Fades the effect source out and starts the named clip.
    void PlaySFX(const std::string& clipName);
    /// Flips the music switch; `onToggle` lets the caller redraw its button.
    void ToggleBGM(const std::function<void()>& onToggle);
    /// Flips the sound switch.
    void ToggleSFX(const std::function<void()>& onToggle);
    /// Sets the music volume (0 to 1) and saves the settings.
    void ToggleBGMVol(float value);
    /// Sets the sound-effect volume (0 to 1) and saves the settings.
    void ToggleSFXVol(float value);
    /// The music volume (1 without a music source).
    float GetCurrentBGMVolume();
    /// The sound-effect volume (1 without an effect source).
    float GetCurrentSfxVolume();
    /// Stores the two switches and the two volumes.
    void SaveSettings();

protected:
    void Awake() override;
    void Start() override;

private:
    using Switch = bool AudioManager::*;

    void PlayIndexed(const engine::Ref<engine::AudioSource>& source,
                     const std::vector<ClipPtr>& clips, int index, Switch on,
                     const char* volumeKey);
    void CrossFade(const engine::Ref<engine::AudioSource>& source,
                   const std::map<std::string, ClipPtr>& clips, const std::string& clipName,
                   Switch on);
    void Toggle(Switch on, const engine::Ref<engine::AudioSource>& source,
                const std::function<void()>& onToggle);
    void SetVolumeAndSave(const engine::Ref<engine::AudioSource>& source, float value);
    static float CurrentVolume(const engine::Ref<engine::AudioSource>& source,
                               const char* volumeKey);

    bool musicOn = true;
    bool soundOn = true;
    /// The running named cross-fade; playback requests are ignored while it plays.
    engine::Tween audioTween;
};

}  // namespace game
