#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace engine {

/// Plays clips on voices. One backend serves the world; a source holds at most one voice.
class AudioBackend {
public:
    /// A playing clip; 0 is no voice.
    using Voice = std::uint32_t;

    virtual ~AudioBackend() = default;
    /// Starts `clip` at `volume` (0 to 1); a looping voice plays until stopped.
    virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
    /// Ends a voice; unknown or finished voices are ignored.
    virtual void Stop(Voice voice) = 0;
    /// Changes the volume (0 to 1) of a playing voice.
    virtual void SetVolume(Voice voice, float volume) = 0;
    /// Whether the voice is still sounding.
    virtual bool IsPlaying(Voice voice) const = 0;
};

/// The headless backend: no sound, but voices keep time, so a one-shot of known length ends
/// after that many real seconds and tests can ask what is playing at what volume.
class NullAudioBackend : public AudioBackend {
public:
    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    /// The volume a voice was last given (0 for unknown voices).
    float VolumeOf(Voice voice) const;

private:
    struct State {
        double endsAt;  // real seconds since the world started; infinite for loops
        float volume;
    };
    std::unordered_map<Voice, State> voices_;
    Voice next_ = 1;
};

/// The world's audio output: the backend every AudioSource plays through (null until the
/// application picks another).
class AudioDevice : public WorldService {
public:
    AudioDevice() : backend_(std::make_unique<NullAudioBackend>()) {}

    AudioBackend& Backend() { return *backend_; }
    /// Replaces the backend; voices of the old one are dropped with it.
    void SetBackend(std::unique_ptr<AudioBackend> backend) {
        backend_ = std::move(backend);
        ++generation_;
    }
    /// Changes whenever the backend is replaced, so that old voices are known to be gone.
    std::uint64_t Generation() const { return generation_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
