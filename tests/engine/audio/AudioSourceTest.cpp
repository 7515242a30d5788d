/*
 * Checks how AudioSource starts, stops and tracks its voice on an AudioDevice whose backend makes
 * no sound. A source asks the backend whether its voice still plays, and stepping the world lets
 * time pass for it. The backend numbers voices from 1 in the order they start, which lets tests
 * ask about a voice whose source has moved on or is gone.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class AudioSources : public ::testing::Test {
protected:
    AudioSource& MakeSource(const char* name = "Speaker") {
        return SceneObject::Create(name).AddComponent<AudioSource>();
    }
    NullAudioBackend& Backend() {
        // The cast is valid only while the device holds a NullAudioBackend; a test that installs
        // another kind must not call this.
        return static_cast<NullAudioBackend&>(world.Service<AudioDevice>().Backend());
    }
    static std::shared_ptr<const AudioClip> Clip(float length) {
        return std::make_shared<AudioClip>(
            AudioClip{.name = "beep", .path = {}, .seconds = length});
    }
    World world;
};

TEST_F(AudioSources, AOneShotEndsAfterItsLengthInRealTimeWhileALoopGoesOn) {
    AudioSource& shot = MakeSource("Shot");
    shot.SetClip(Clip(1.0f));
    AudioSource& loop = MakeSource("Loop");
    loop.SetClip(Clip(1.0f));
    loop.SetLoop(true);
    shot.Play();
    loop.Play();
    Time::SetTimeScale(0);  // real time still runs
    world.Step(0.6f);
    EXPECT_TRUE(shot.IsPlaying());
    world.Step(0.6f);
    // 0.6 + 0.6 = 1.2 s is past the clip's 1.0 s, although scaled time has stood still.
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());
    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying());
}

TEST_F(AudioSources, PlayingAgainReplacesTheVoiceAndVolumeFollowsAtOnce) {
    AudioSource& source = MakeSource();
    source.SetClip(Clip(0));
    source.Play();
    source.Play();
    source.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f) << "held to 0..1";
    source.SetVolume(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    // The second Play started voice 2, so the new volume must have reached that one.
    EXPECT_FLOAT_EQ(Backend().VolumeOf(2), 0.25f);
    EXPECT_FALSE(Backend().IsPlaying(1)) << "the first voice was stopped by the second Play";
}

TEST_F(AudioSources, DisablingOrDestroyingTheSourceStopsItsVoice) {
    AudioSource& disabled = MakeSource("Disabled");
    disabled.SetClip(Clip(0));
    disabled.Play();
    AudioSource& destroyed = MakeSource("Destroyed");
    destroyed.SetClip(Clip(0));
    destroyed.Play();
    disabled.Owner().SetActive(false);
    // The object is gone after the next step, so its voice, the second one started, is looked up
    // in the backend and not through the source.
    Destroy(&destroyed.Owner());
    world.Step(0.1f);
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_FALSE(Backend().IsPlaying(2));

    // Capturing starts only now, so the warning must come from the Play below.
    LogCapture log;
    disabled.Play();
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioSources, ReplacingTheBackendForgetsOldVoices) {
    AudioSource& source = MakeSource();
    source.SetClip(Clip(0));
    source.Play();
    // A new backend numbers its voices from 1 again, so a voice number kept from the old one could
    // name a different sound.
    world.Service<AudioDevice>().SetBackend(std::make_unique<NullAudioBackend>());
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();  // nothing to stop on the new backend, and no stale voice touched
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace engine
