/*
 * Makes AudioSource available to content files under its name, with its designer fields.
 */
#include "engine/audio/AudioContent.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"

namespace engine {

void AudioSource::Describe(FieldList<AudioSource>& fields) {
    fields.Add("clip", &AudioSource::clip_);
    // The field is bound to the member itself, not to SetVolume and its clamp, so the limit is
    // declared here.
    fields.Add("volume", &AudioSource::volume_).Range(0, 1);
    fields.Add("loop", &AudioSource::loop_);
}

void RegisterAudioTypes(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace engine
