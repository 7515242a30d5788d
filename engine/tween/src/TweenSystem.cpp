#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "TweenCore.h"

namespace engine {

TweenSystem::~TweenSystem() {
    for (const auto& tween : tweens_) {
        tween->Stop();
    }
}

TweenSystem& TweenSystem::Of(World& world) {
    if (TweenSystem* system = world.GetSystem<TweenSystem>()) {
        return *system;
    }
    return world.AddSystem<TweenSystem>(world);
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    tween->createdFrame = world_.frameCount;
    tweens_.push_back(std::move(tween));
}

void TweenSystem::AfterUpdate() {
    const double scaled = world_.deltaTime;
    const double real = world_.unscaledDeltaTime;
    // Completion callbacks may add tweens (which wait for the next frame) or kill any tween;
    // the list is only compacted once the pass is over.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* tween = tweens_[i].get();
        if (tween->createdFrame < world_.frameCount) {
            tween->Advance(tween->realTime ? real : scaled);
        }
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->IsDone(); });
}

int TweenSystem::KillAll(const Lifetime& target, bool complete) {
    int killed = 0;
    // By index: a completion callback may add tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenCore* tween = tweens_[i].get();
        if (tween->Target() == &target && !tween->IsDone()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

}  // namespace engine
