/*
 * Plays short generated tones through the SDL_mixer backend and checks the life of the voices it
 * hands out. The fixture opens a mixer for each test and writes WAV files into a temporary folder;
 * Play turns a clip into a voice, which the tests then poll, stop or compare. Playback runs in
 * real time, so waiting for an end is done by polling with a limit. The last test needs no fixture
 * and checks the silent fallback.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/desktop/SdlMixerAudioBackend.h"
#include "testsupport/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Writes a mono 16-bit 22050 Hz WAV of a quiet tone lasting `seconds`.
fs::path WriteTone(const fs::path& folder, const std::string& name, double seconds) {
    constexpr std::uint32_t kRate = 22050;
    // Truncates to whole samples: 0.05 s x 22050 = 1102.5 gives 1102.
    auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A square wave that changes sign every 25 samples, so a period is 50 samples and the
        // pitch 22050 / 50 = 441 Hz. The level of 1000 out of 32767 keeps it quiet.
        pcm[i] = static_cast<std::int16_t>((i / 25) % 2 ? 1000 : -1000);
    }
    // Writes the value's bytes as they lie in memory, which matches WAV's little-endian fields on
    // a little-endian host.
    auto put32 = [](std::ofstream& out, std::uint32_t v) {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    auto put16 = [](std::ofstream& out, std::uint16_t v) {
        out.write(reinterpret_cast<const char*>(&v), 2);
    };
    fs::path path = folder / (name + ".wav");
    std::ofstream out(path, std::ios::binary);
    std::uint32_t bytes = samples * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    // Bytes per second, at 2 bytes for a mono sample: 44100. The next two fields are the bytes per
    // sample frame and the bits per sample.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    return path;
}

/// Sound through SDL_mixer on SDL's dummy driver (set here unless the environment names
/// one), which plays in real time without a sound card.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // run by hand, too, without a sound card
        auto opened = SdlMixerAudioBackend::Open();
        ASSERT_TRUE(opened) << opened.Message();
        mixer = std::move(opened).Value();
    }
    void TearDown() override { mixer.reset(); }

    AudioClip Clip(const std::string& name, double seconds) {
        return AudioClip{name, WriteTone(folder, name, seconds), static_cast<float>(seconds)};
    }

    /// Waits (up to a generous limit) until the voice has stopped sounding.
    bool EndsWithin(AudioBackend::Voice voice, std::chrono::seconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (mixer->IsPlaying(voice) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Asks again instead of reporting a timeout, so a voice that ended right at the limit
        // still counts as ended.
        return !mixer->IsPlaying(voice);
    }

    dermaga::test::TempFolder temp{"audio"};
    // Refers into temp, which therefore has to be declared first.
    const fs::path& folder = temp.Path();
    std::unique_ptr<SdlMixerAudioBackend> mixer;
};

TEST_F(MixerTest, AOneShotPlaysToItsEndAndALoopUntilStopped) {
    AudioBackend::Voice click = mixer->Play(Clip("click", 0.05), 1, false);
    AudioBackend::Voice theme = mixer->Play(Clip("theme", 0.05), 0.5f, true);
    ASSERT_NE(click, 0u);
    ASSERT_NE(theme, 0u);
    EXPECT_NE(click, theme);
    EXPECT_TRUE(mixer->IsPlaying(click));
    EXPECT_TRUE(EndsWithin(click, std::chrono::seconds(5)));
    EXPECT_TRUE(mixer->IsPlaying(theme)) << "a loop goes on past its clip's length";
    mixer->SetVolume(theme, 0.2f);
    mixer->Stop(theme);
    EXPECT_FALSE(mixer->IsPlaying(theme));
    mixer->Stop(theme);  // stopping twice, or a finished voice, is harmless
    mixer->Stop(click);
}

TEST_F(MixerTest, AVoiceWhoseChannelWasReusedIsNoLongerPlaying) {
    AudioClip clip = Clip("beep", 0.02);
    AudioBackend::Voice first = mixer->Play(clip, 1, false);
    ASSERT_TRUE(EndsWithin(first, std::chrono::seconds(5)));
    std::vector<AudioBackend::Voice> later;
    // One loop per channel leaves no channel free, so the one that first used is certainly taken
    // again. Loops do not end by themselves before the checks.
    for (int i = 0; i < mixer->ChannelCount(); ++i) {
        later.push_back(mixer->Play(clip, 1, true));
    }
    EXPECT_FALSE(mixer->IsPlaying(first));
    for (AudioBackend::Voice v : later) {
        EXPECT_TRUE(mixer->IsPlaying(v));
        mixer->Stop(v);
    }
}

TEST_F(MixerTest, ChannelsGrowWhenAllAreBusy) {
    AudioClip clip = Clip("crowd", 0.05);
    int start = mixer->ChannelCount();
    std::vector<AudioBackend::Voice> voices;
    // Loops hold their channels, so the last three requests find none free and the mixer has to
    // add some.
    for (int i = 0; i < start + 3; ++i) {
        voices.push_back(mixer->Play(clip, 1, true));
        ASSERT_NE(voices.back(), 0u) << i;
    }
    EXPECT_GT(mixer->ChannelCount(), start);
    for (AudioBackend::Voice v : voices) {
        EXPECT_TRUE(mixer->IsPlaying(v));
    }
}

TEST_F(MixerTest, AClipThatCannotBeDecodedGivesNoVoiceAndOneWarning) {
    fs::path bad = folder / "broken.wav";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Play opens the file.
    std::ofstream(bad) << "not a sound";
    AudioClip broken{"broken", bad, 0};
    AudioClip missing{"missing", folder / "missing.wav", 0};
    LogCapture log;
    // Two rounds over two bad clips make four failed plays but two warnings, one for each clip.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(mixer->Play(broken, 1, false), 0u);
        EXPECT_EQ(mixer->Play(missing, 1, false), 0u);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("broken"));
    EXPECT_FALSE(mixer->IsPlaying(0));
}

TEST(DesktopAudio, WithoutAnAudioDeviceItWarnsAndPlaysSilently) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; previous is used afterwards
    // just to tell set from unset.
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::unique_ptr<AudioBackend> audio = OpenDesktopAudio();
    // Restored before the assertions, since a failing ASSERT returns at once and would leave the
    // bad driver name to later tests.
    previous ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(dynamic_cast<NullAudioBackend*>(audio.get()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "playing without sound"));
}

}  // namespace
}  // namespace engine
