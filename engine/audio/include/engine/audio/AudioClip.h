#pragma once

#include "engine/content/Assets.h"

namespace engine {

/// A sound asset: the content's audio file (by exact name), played from its path. A length of
/// 0 means unknown; a one-shot of unknown length plays until it is stopped.
using AudioClip = AudioFile;

}  // namespace engine
