#pragma once

namespace engine {

class ComponentRegistry;

/// Lets content files use sound: the component AudioSource (fields clip, volume, loop).
void RegisterAudioTypes(ComponentRegistry& registry);

}  // namespace engine
