/*
 * Simulates playback without sound by storing an end time for each voice and comparing it with the
 * unscaled clock when asked. Finished voices stay in the map until stopped, so their volume can
 * still be read.
 */
#include <limits>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"

namespace engine {

AudioBackend::Voice NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // Loops and clips of unknown length never end by themselves; a 2 second one-shot started at 10
    // ends at 12.
    double endsAt = loop || clip.seconds <= 0 ? std::numeric_limits<double>::infinity()
                                              : Time::UnscaledTimeSinceStart() + clip.seconds;
    Voice voice = next_++;
    voices_[voice] = {endsAt, volume};
    return voice;
}

void NullAudioBackend::Stop(Voice voice) {
    voices_.erase(voice);
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
    }
}

bool NullAudioBackend::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Time::UnscaledTimeSinceStart() < it->second.endsAt;
}

float NullAudioBackend::VolumeOf(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
