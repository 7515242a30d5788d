#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class FieldList;

/// Plays one clip at a time through the world's audio device.
class AudioSource : public Component {
public:
    /// Designer fields: clip, volume (0 to 1), loop.
    static void Describe(FieldList<AudioSource>& fields);

    const Asset<AudioClip>& Clip() const { return clip_; }
    /// Sets the clip for the next Play (a playing clip goes on until stopped).
    void SetClip(Asset<AudioClip> clip) { clip_ = std::move(clip); }
    float Volume() const { return volume_; }
    /// Sets the volume, held to 0 to 1; a playing clip follows at once.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    /// Whether the next Play loops.
    void SetLoop(bool loop) { loop_ = loop; }

    /// Starts the clip from the beginning, ending what this source was playing. Without a
    /// clip, or on a source that is not active and enabled, it only stops.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDisable() override;

private:
    /// The backend holding voice_, or nullptr when it has been replaced since.
    AudioBackend* VoiceBackend() const;

    Asset<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    AudioBackend::Voice voice_ = 0;
    std::uint64_t generation_ = 0;  // of the device when voice_ started
};

}  // namespace engine
