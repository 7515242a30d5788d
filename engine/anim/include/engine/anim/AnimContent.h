#pragma once

#include "engine/content/ContentPack.h"

namespace engine {

/// Lets content files name Animator and animation clip sets (the animations of
/// models/*.gltf and *.glb, by the model's name).
void RegisterAnimTypes(ContentPack& content);

}  // namespace engine
