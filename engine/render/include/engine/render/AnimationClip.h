#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// What a channel of a clip moves.
enum class ClipProperty { Translation, Rotation, Scale };

/// The keys of one property of one node over time.
struct ClipChannel {
    /// The name of the node (object) it moves.
    std::string node;
    ClipProperty property = ClipProperty::Translation;
    /// Hold each key until the next instead of interpolating.
    bool step = false;
    /// Seconds, ascending.
    std::vector<float> times;
    /// Three floats per key (four for rotations: x, y, z, w).
    std::vector<float> values;

    Vec3 SampleVec3(float seconds) const;
    Quat SampleQuat(float seconds) const;
};

/// A node animation: rigid parts moved, turned and scaled by keys.
struct AnimationClip {
    std::string name;
    /// Seconds; the time of the last key.
    float duration = 0;
    std::vector<ClipChannel> channels;
};

/// The clips of one model file, by name.
struct AnimationClipSet {
    std::string name;
    std::vector<AnimationClip> clips;
    /// The clip of this exact name, or nullptr.
    const AnimationClip* Find(std::string_view clip) const;
};

}  // namespace engine
