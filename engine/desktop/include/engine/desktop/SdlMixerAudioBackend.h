#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Result.h"

struct Mix_Chunk;

namespace engine {

/// Plays clips through SDL_mixer, music and sound effects alike: each clip is decoded once
/// (WAV, Ogg Vorbis, MP3, FLAC) and every voice takes a mixer channel; the channels grow when
/// all are busy. One at a time per process (SDL_mixer has one output).
class SdlMixerAudioBackend final : public AudioBackend {
public:
    /// Opens the system's default audio device (SDL_AUDIODRIVER picks the driver); fails with
    /// SDL's reason when there is none.
    static Result<std::unique_ptr<SdlMixerAudioBackend>> Open();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    /// Gives 0 (no voice) when the clip's file cannot be decoded (warned about once per file).
    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    /// Mixer channels allocated.
    int ChannelCount() const { return static_cast<int>(channelVoices_.size()); }

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(Voice voice) const;

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by path; null: failed to decode
    std::vector<Voice> channelVoices_;  // the voice each channel plays (or last played)
    Voice next_ = 1;
};

/// The desktop's audio: SDL_mixer when a device opens, else the null backend with a warning,
/// so a machine without sound still plays.
std::unique_ptr<AudioBackend> OpenDesktopAudio();

}  // namespace engine
