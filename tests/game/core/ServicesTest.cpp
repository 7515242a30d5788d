/*
 * Checks the back-action stack and the audio manager apart from the rest of the game. Back actions
 * are stacked: the back key runs the top one and leaves it there, so popping is up to whoever
 * registered it. Audio switches and volumes live in Prefs and are read at start, so a test that
 * needs stored settings writes them before it calls Make. Music requested by name cross-fades over
 * several frames, and other requests are ignored until the fade ends. Both managers are single
 * instances, and a later duplicate destroys itself within a frame.
 */
#include "CoreTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Prefs.h"
#include "game/core/AudioManager.h"
#include "game/core/ButtonManager.h"

namespace game {
namespace {

// The actions push their names into ran, so a test checks both which action ran and in what order.
// The Step in the constructor lets the manager start before the first key press.
class BackStack : public testing::CoreTest {
protected:
    BackStack() : buttons(engine::SceneObject::Create("Buttons").AddComponent<ButtonManager>()) {
        Step();
    }
    ButtonManager& buttons;
    std::vector<std::string> ran;
};

TEST_F(BackStack, TheBackKeyRunsTheTopActionAndKeepsIt) {
    buttons.RegisterBackAction([this] { ran.push_back("map"); });
    buttons.RegisterBackAction([this] { ran.push_back("panel"); });
    runner.PressKey(engine::Key::Escape);
    runner.PressKey(engine::Key::Escape);
    EXPECT_EQ(ran, (std::vector<std::string>{"panel", "panel"}));
    // Popping uncovers "map", which makes the third entry. ExecuteBackAction(true) runs it again
    // as the fourth and pops it, so the key press after that adds nothing.
    buttons.UnregisterBackAction();
    runner.PressKey(engine::Key::Escape);
    EXPECT_EQ(ran.back(), "map");
    buttons.ExecuteBackAction(true);
    EXPECT_EQ(ran.size(), 4u);
    runner.PressKey(engine::Key::Escape);
    EXPECT_EQ(ran.size(), 4u) << "the executed action was popped; the stack is empty";
    buttons.UnregisterBackAction();  // popping an empty stack does nothing
    buttons.ExecuteBackAction(true);
}

TEST_F(BackStack, AOneShotActionMayPopItselfAndEmptyingDropsEverything) {
    buttons.RegisterBackAction([this] { ran.push_back("bottom"); });
    // This action changes the stack while the manager is still running it, so the manager must not
    // rely on the top entry staying in place during the call.
    buttons.RegisterBackAction([this] {
        ran.push_back("once");
        buttons.UnregisterBackAction();
    });
    runner.PressKey(engine::Key::Escape);
    runner.PressKey(engine::Key::Escape);
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "bottom"}));
    // "bottom" is still registered here, since a key press does not pop, so emptying has something
    // to drop.
    buttons.EmptyActionStack();
    runner.PressKey(engine::Key::Escape);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(BackStack, OneButtonManagerPerProcess) {
    engine::Ref<ButtonManager> duplicate(
        &engine::SceneObject::Create("More").AddComponent<ButtonManager>());
    Step();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(ButtonManager::Instance(), &buttons);
}

using Clip = std::shared_ptr<const engine::AudioClip>;

// The path is left empty: the tests tell clips apart by name or by pointer and never need a sound
// file.
Clip MakeClip(const char* name, float seconds = 0) {
    return std::make_shared<engine::AudioClip>(
        engine::AudioClip{.name = name, .path = {}, .seconds = seconds});
}

class Audio : public testing::CoreTest {
protected:
    /// An audio manager with both sources at designer volume 0.7 and three clips of each.
    AudioManager& Make(bool withSources = true) {
        auto& object = engine::SceneObject::Create("Audio");
        auto& audio = object.AddComponent<AudioManager>();
        if (withSources) {
            audio.bgmPlayer =
                &engine::SceneObject::Create("Music").AddComponent<engine::AudioSource>();
            audio.sfxPlayer =
                &engine::SceneObject::Create("Sfx").AddComponent<engine::AudioSource>();
            // The volumes are set before the Step below, so the manager finds the designer's
            // values when it starts.
            audio.bgmPlayer->SetVolume(0.7f);
            audio.sfxPlayer->SetVolume(0.7f);
        }
        audio.BGMClips = {MakeClip("Main"), MakeClip("Calm"), MakeClip("Night")};
        audio.SFXClips = {MakeClip("Click", 0.2f), MakeClip("Login"), MakeClip("Gain")};
        // The manager reads its stored settings during this frame, so Prefs written after Make
        // returns would come too late for the start.
        Step();
        return audio;
    }
};

TEST_F(Audio, AFirstStartTurnsMusicAndSoundOnAndKeepsTheDesignerVolumes) {
    AudioManager& audio = Make();
    EXPECT_TRUE(audio.MusicOn());
    EXPECT_TRUE(audio.SoundOn());
    // The -1 is the answer for an absent key, so reading 1 proves that the default was written and
    // not merely assumed.
    EXPECT_EQ(engine::Prefs::GetInt("MusicOn", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("SoundOn", -1), 1);
    // No volume is stored on a first start; that is why the sources keep their 0.7.
    EXPECT_FALSE(engine::Prefs::HasKey("BGMVOL"));
    EXPECT_FLOAT_EQ(audio.bgmPlayer->Volume(), 0.7f);
    EXPECT_EQ(audio.BGMDict.at("Calm"), audio.BGMClips[1]);
}

TEST_F(Audio, StoredSettingsAreAppliedAtStart) {
    engine::Prefs::SetInt("MusicOn", 0);
    engine::Prefs::SetInt("SoundOn", 1);
    engine::Prefs::SetFloat("BGMVOL", 0.4f);
    engine::Prefs::SetFloat("SFXVOL", 0.3f);
    AudioManager& audio = Make();
    EXPECT_FALSE(audio.MusicOn());
    EXPECT_TRUE(audio.SoundOn());
    // The stored 0.4 is applied although the music flag is off. The flag alone does not silence
    // the source; switching music off does so by storing volume 0, as the next test shows.
    EXPECT_FLOAT_EQ(audio.bgmPlayer->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(audio.GetCurrentSfxVolume(), 0.3f);
}

TEST_F(Audio, MusicSwitchedOffPlaysAtTheStoredVolumeZero) {
    AudioManager& audio = Make();
    int redraws = 0;
    audio.ToggleBGM([&redraws] { ++redraws; });
    EXPECT_FALSE(audio.MusicOn());
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(engine::Prefs::GetInt("MusicOn", -1), 0);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("BGMVOL", -1), 0.0f);

    // Music that is off still plays, only at volume 0, so the right clip is already running when
    // it is switched on again.
    audio.PlayBGM(0);
    EXPECT_TRUE(audio.bgmPlayer->IsPlaying());
    EXPECT_EQ(audio.bgmPlayer->Clip()->name, "Main");
    EXPECT_FLOAT_EQ(audio.bgmPlayer->Volume(), 0.0f);

    // The callback may be null. The volume returns to 1.0, not to the designer's 0.7, because
    // switching off has overwritten the stored value with 0.
    audio.ToggleBGM(nullptr);
    EXPECT_FLOAT_EQ(audio.GetCurrentBGMVolume(), 1.0f) << "switching on restores full volume";
}

TEST_F(Audio, VolumesAreSetStoredAndReadBack) {
    AudioManager& audio = Make();
    audio.ToggleSFXVol(0.25f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("SFXVOL", -1), 0.25f);
    // The source is changed behind the manager's back; the getter must still answer 0.25 from
    // Prefs and not 0.9.
    audio.sfxPlayer->SetVolume(0.9f);
    EXPECT_FLOAT_EQ(audio.GetCurrentSfxVolume(), 0.25f) << "the stored volume wins";
    audio.ToggleBGMVol(0.5f);
    EXPECT_FLOAT_EQ(audio.GetCurrentBGMVolume(), 0.5f);
}

TEST_F(Audio, ANewEffectStopsThePreviousOne) {
    AudioManager& audio = Make();
    audio.PlaySFX(0);
    audio.PlayScoreGainMinigameSfx();
    EXPECT_EQ(audio.sfxPlayer->Clip()->name, "Gain");
    EXPECT_TRUE(audio.sfxPlayer->IsPlaying());
    // The cast holds because the tests run on the null backend, which can be asked about a single
    // playback. Number 1 is the click, the first sound started here.
    auto& backend =
        static_cast<engine::NullAudioBackend&>(world.Service<engine::AudioDevice>().Backend());
    EXPECT_FALSE(backend.IsPlaying(1)) << "the click was stopped";

    engine::LogCapture log;
    // Only indices 0 to 2 exist, so 7 is refused with a warning and the effect before it stays the
    // current clip.
    audio.PlaySFX(7);
    EXPECT_EQ(audio.sfxPlayer->Clip()->name, "Gain");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "clip number 7"));
}

TEST_F(Audio, ANamedCrossFadeSwapsTheClipAndHoldsOtherRequestsMeanwhile) {
    AudioManager& audio = Make();
    audio.PlayBGM(0);
    audio.PlaySFX(1);
    // An index swaps the clip at once, but a name starts a fade that needs frames to run, so
    // "Main" is still the clip right after this call.
    audio.PlayBGM("Night");
    audio.PlaySFX(0);  // ignored while the fade runs
    audio.PlayBGM(1);  // ignored too
    EXPECT_EQ(audio.sfxPlayer->Clip()->name, "Login");
    EXPECT_EQ(audio.bgmPlayer->Clip()->name, "Main");
    Step(2, 0.1f);
    EXPECT_LT(audio.bgmPlayer->Volume(), 0.7f) << "fading out";
    // By now 0.5 s have passed, enough for the fade out, the swap and the fade in. The fade ends
    // at full volume, not at the 0.7 it started from.
    Step(3, 0.1f);
    EXPECT_EQ(audio.bgmPlayer->Clip()->name, "Night");
    EXPECT_TRUE(audio.bgmPlayer->IsPlaying());
    EXPECT_FLOAT_EQ(audio.bgmPlayer->Volume(), 1.0f);
    audio.PlaySFX(0);
    EXPECT_EQ(audio.sfxPlayer->Clip()->name, "Click") << "requests are heard again";

    // An unknown name leaves the current music in place.
    audio.PlayBGM("Missing");
    Step(5);
    EXPECT_EQ(audio.bgmPlayer->Clip()->name, "Night");
}

TEST_F(Audio, WithoutSourcesPlaybackDoesNothingAndTogglesStillCallBack) {
    AudioManager& audio = Make(false);
    audio.PlayBGM(0);
    audio.PlaySFX("Click");
    int redraws = 0;
    audio.ToggleSFX([&redraws] { ++redraws; });
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(audio.SoundOn());
    // Without sources both getters answer 1.0, even for the effects that were switched off just
    // above.
    EXPECT_FLOAT_EQ(audio.GetCurrentBGMVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.GetCurrentSfxVolume(), 1.0f);
}

TEST_F(Audio, OneAudioManagerPerProcess) {
    AudioManager& first = Make();
    engine::Ref<AudioManager> second(
        &engine::SceneObject::Create("More").AddComponent<AudioManager>());
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::Instance(), &first);
}

}  // namespace
}  // namespace game
