/*
 * Plays a clip by holding one voice number together with the device generation it was started
 * under. Every later use of the voice goes through VoiceBackend, which checks both.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

AudioBackend* AudioSource::VoiceBackend() const {
    AudioDevice& device = Owner().GetWorld().Service<AudioDevice>();
    // Voice numbers mean nothing to a replacement backend, where the same number could belong to
    // another source's sound.
    return voice_ != 0 && device.Generation() == generation_ ? &device.Backend() : nullptr;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioBackend* backend = VoiceBackend()) {
        backend->SetVolume(voice_, volume_);
    }
}

void AudioSource::Play() {
    // Comes before the checks, so a failed Play still silences the old clip.
    Stop();
    if (!clip_) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    AudioDevice& device = Owner().GetWorld().Service<AudioDevice>();
    voice_ = device.Backend().Play(*clip_, volume_, loop_);
    generation_ = device.Generation();
}

void AudioSource::Stop() {
    if (AudioBackend* backend = VoiceBackend()) {
        backend->Stop(voice_);
    }
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    AudioBackend* backend = VoiceBackend();
    return backend && backend->IsPlaying(voice_);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
