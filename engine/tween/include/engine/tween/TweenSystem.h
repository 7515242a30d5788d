#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class TweenCore;

/// Advances the tweens of one world, once per frame after every component's Update (the
/// AfterUpdate hook): LateUpdate, routines waiting for a tween and the renderer all see the
/// values of the current frame, and a routine waiting for a tween resumes on the frame it
/// ends. Tweens advance in the order they were created. Added to a world on first use.
class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    /// Tweens still held stop silently: handles that outlive the world read as not playing.
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// The system of `world`, added on first use.
    static TweenSystem& Of(World& world);

    void AfterUpdate() override;

    /// Tweens held (tests, benchmarks); finished and killed ones leave at the end of a pass.
    std::size_t Count() const { return tweens_.size(); }

private:
    friend class Tween;
    void Add(std::shared_ptr<TweenCore> tween);
    int KillAll(const Lifetime& target, bool complete);

    World& world_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace engine
