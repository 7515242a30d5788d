// Sampling node animation clips.
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {

/// The key before `seconds` and how far it is toward the next one.
std::pair<std::size_t, float> Locate(const std::vector<float>& times, float seconds, bool step) {
    // Times outside the clip clamp to the first or last key with fraction 0, so sampling neither
    // extrapolates nor loops.
    if (times.empty() || seconds <= times.front()) {
        return {0, 0.0f};
    }
    if (seconds >= times.back()) {
        return {times.size() - 1, 0.0f};
    }
    // The clamps above leave a later key to find, so i and i + 1 are both valid: times 0, 1, 3 at
    // 1.5 seconds give i = 1, span 2 and t = 0.25.
    auto next = std::upper_bound(times.begin(), times.end(), seconds);
    std::size_t i = static_cast<std::size_t>(next - times.begin()) - 1;
    float span = times[i + 1] - times[i];
    float t = step || span <= 0 ? 0.0f : (seconds - times[i]) / span;
    return {i, t};
}

}  // namespace

Vec3 ClipChannel::SampleVec3(float seconds) const {
    if (times.empty() || values.size() < times.size() * 3) {
        return {};
    }
    auto [i, t] = Locate(times, seconds, step);
    Vec3 a{values[i * 3], values[i * 3 + 1], values[i * 3 + 2]};
    // Zero also marks the last key, where reading a following key would run past the values.
    if (t == 0) {
        return a;
    }
    Vec3 b{values[i * 3 + 3], values[i * 3 + 4], values[i * 3 + 5]};
    return Vec3::Lerp(a, b, t);
}

Quat ClipChannel::SampleQuat(float seconds) const {
    // Each key takes four floats; a channel with too few yields a default Quat instead of reading
    // out of bounds.
    if (times.empty() || values.size() < times.size() * 4) {
        return {};
    }
    auto [i, t] = Locate(times, seconds, step);
    Quat a{values[i * 4], values[i * 4 + 1], values[i * 4 + 2], values[i * 4 + 3]};
    if (t == 0) {
        return a;
    }
    Quat b{values[i * 4 + 4], values[i * 4 + 5], values[i * 4 + 6], values[i * 4 + 7]};
    return Quat::Slerp(a, b, t);
}

// The first clip of that name wins, and the pointer refers into clips, so changing that vector can
// invalidate it.
const AnimationClip* AnimationClipSet::Find(std::string_view clip) const {
    for (const AnimationClip& c : clips) {
        if (c.name == clip) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace engine
