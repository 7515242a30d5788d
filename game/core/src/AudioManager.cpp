/*
 * Plays music and sound effects through one audio source each and keeps their switches and volumes
 * in the preferences. Playing by index swaps the clip at once; playing by name first fades the
 * current clip out. Both ways check the same tween, so while either source fades, further play
 * requests are dropped. Start has to run first: it fills the name maps and loads the switches,
 * which SaveSettings would otherwise overwrite with their initial values.
 */
#include "game/core/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Prefs.h"

namespace game {

namespace {

const char* const kMusicOnKey = "MusicOn";
const char* const kSoundOnKey = "SoundOn";
const char* const kMusicVolumeKey = "BGMVOL";
const char* const kSoundVolumeKey = "SFXVOL";
constexpr float kFadeSeconds = 0.25f;

/// A switch as stored: 1 is on. A first start stores it as on.
bool LoadSwitch(const char* key) {
    if (engine::Prefs::HasKey(key)) {
        // Any stored number other than 1 counts as off.
        return engine::Prefs::GetInt(key) == 1;
    }
    engine::Prefs::SetInt(key, 1);
    engine::Prefs::Save();
    return true;
}

// Without a stored volume the source keeps the one it has.
void ApplyStoredVolume(const engine::Ref<engine::AudioSource>& source, const char* key) {
    if (source && engine::Prefs::HasKey(key)) {
        source->SetVolume(engine::Prefs::GetFloat(key));
    }
}

void Index(const std::vector<AudioManager::ClipPtr>& clips,
           std::map<std::string, AudioManager::ClipPtr>& index) {
    for (const auto& clip : clips) {
        if (clip) {
            index.emplace(clip->name, clip);
        }
    }
}

}  // namespace

AudioManager* AudioManager::Instance() {
    return engine::Singleton<AudioManager>::Instance();
}

void AudioManager::Awake() {
    engine::Singleton<AudioManager>::RegisterFirstWins(*this);
}

void AudioManager::Start() {
    musicOn = LoadSwitch(kMusicOnKey);
    soundOn = LoadSwitch(kSoundOnKey);
    ApplyStoredVolume(bgmPlayer, kMusicVolumeKey);
    ApplyStoredVolume(sfxPlayer, kSoundVolumeKey);
    Index(BGMClips, BGMDict);
    Index(SFXClips, SFXDict);
}

// Swaps the clip without a fade. `on` is a pointer to musicOn or soundOn, which lets one body
// serve both sources.
void AudioManager::PlayIndexed(const engine::Ref<engine::AudioSource>& source,
                               const std::vector<ClipPtr>& clips, int index, Switch on,
                               const char* volumeKey) {
    if (audioTween.IsPlaying() || !source) {
        return;
    }
    // The index counts null slots too, unlike the name maps, which leave them out.
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        engine::Log::Warning("[Audio Manager] There is no clip number " + std::to_string(index) +
                             ".");
        return;
    }
    source->Stop();
    source->SetClip(clips[static_cast<std::size_t>(index)]);
    if (this->*on) {
        source->SetVolume(1);
    }
    // Comes after the 1 set above so that the stored volume wins: with 0.4 stored the clip plays
    // at 0.4, and the 1 lasts only when nothing is stored. A source toggled off has 0 stored and
    // so stays silent.
    ApplyStoredVolume(source, volumeKey);
    source->Play();
    SaveSettings();
}

void AudioManager::PlayBGM(int index) {
    PlayIndexed(bgmPlayer, BGMClips, index, &AudioManager::musicOn, kMusicVolumeKey);
}

void AudioManager::PlaySFX(int index) {
    PlayIndexed(sfxPlayer, SFXClips, index, &AudioManager::soundOn, kSoundVolumeKey);
}

// The fixed numbers here and in the three methods below are positions in SFXClips, so reordering
// that list changes which sounds they play.
void AudioManager::PlayGeneralUIBtnClickSfx() {
    PlaySFX(0);
}

void AudioManager::PlayScoreGainMinigameSfx() {
    PlaySFX(2);
}

void AudioManager::PlayPunishmentMinigameSfx() {
    PlaySFX(3);
}

void AudioManager::PlayOpenResultMinigameSfx() {
    PlaySFX(4);
}

// Fades the source to 0 in a quarter of a second and changes the clip only when the fade
// completes. An unknown name starts no fade and leaves the current clip playing.
void AudioManager::CrossFade(const engine::Ref<engine::AudioSource>& source,
                             const std::map<std::string, ClipPtr>& clips,
                             const std::string& clipName, Switch on) {
    if (audioTween.IsPlaying()) {
        return;
    }
    auto it = clips.find(clipName);
    if (it != clips.end() && source) {
        engine::AudioSource* player = source.Get();
        audioTween = engine::Tween::To<float>(
                         *player, [player] { return player->Volume(); },
                         [player](float volume) { player->SetVolume(volume); }, 0.0f, kFadeSeconds)
                         .OnComplete([this, player, clip = it->second, on] {
                             // Runs when the fade ends and reads the switch only then, so a toggle
                             // during the fade counts. With the switch off the volume stays where
                             // the fade left it, at 0.
                             player->Stop();
                             player->SetClip(clip);
                             if (this->*on) {
                                 player->SetVolume(1);
                             }
                             player->Play();
                         })
                         .SetLink(*this);
    }
    SaveSettings();
}

void AudioManager::PlayBGM(const std::string& clipName) {
    CrossFade(bgmPlayer, BGMDict, clipName, &AudioManager::musicOn);
}

void AudioManager::PlaySFX(const std::string& clipName) {
    CrossFade(sfxPlayer, SFXDict, clipName, &AudioManager::soundOn);
}

// Flips the switch and sets the volume to full or to 0, not to an earlier slider value. The
// callback runs before the save and already sees the new switch. Without a source the flip is not
// stored here, but the next SaveSettings includes it.
void AudioManager::Toggle(Switch on, const engine::Ref<engine::AudioSource>& source,
                          const std::function<void()>& onToggle) {
    this->*on = !(this->*on);
    if (source) {
        source->SetVolume(this->*on ? 1.0f : 0.0f);
    }
    if (onToggle) {
        onToggle();
    }
    if (source) {
        SaveSettings();
    }
}

void AudioManager::ToggleBGM(const std::function<void()>& onToggle) {
    Toggle(&AudioManager::musicOn, bgmPlayer, onToggle);
}

void AudioManager::ToggleSFX(const std::function<void()>& onToggle) {
    Toggle(&AudioManager::soundOn, sfxPlayer, onToggle);
}

// The on/off switch is left as it is; only the volume changes.
void AudioManager::SetVolumeAndSave(const engine::Ref<engine::AudioSource>& source, float value) {
    if (source) {
        source->SetVolume(value);
    }
    SaveSettings();
}

void AudioManager::ToggleBGMVol(float value) {
    SetVolumeAndSave(bgmPlayer, value);
}

void AudioManager::ToggleSFXVol(float value) {
    SetVolumeAndSave(sfxPlayer, value);
}

// Reading also applies: the stored volume is set on the source before it is returned. Without a
// source the answer is 1.
float AudioManager::CurrentVolume(const engine::Ref<engine::AudioSource>& source,
                                  const char* volumeKey) {
    if (!source) {
        return 1;
    }
    ApplyStoredVolume(source, volumeKey);
    return source->Volume();
}

float AudioManager::GetCurrentBGMVolume() {
    return CurrentVolume(bgmPlayer, kMusicVolumeKey);
}

float AudioManager::GetCurrentSfxVolume() {
    return CurrentVolume(sfxPlayer, kSoundVolumeKey);
}

// Writes the state of both sources whichever one changed, so both switches must hold their loaded
// values by now.
void AudioManager::SaveSettings() {
    engine::Prefs::SetInt(kMusicOnKey, musicOn ? 1 : 0);
    engine::Prefs::SetInt(kSoundOnKey, soundOn ? 1 : 0);
    // Only the sources that exist have a volume to store.
    if (bgmPlayer) {
        engine::Prefs::SetFloat(kMusicVolumeKey, bgmPlayer->Volume());
    }
    if (sfxPlayer) {
        engine::Prefs::SetFloat(kSoundVolumeKey, sfxPlayer->Volume());
    }
    engine::Prefs::Save();
}

}  // namespace game
