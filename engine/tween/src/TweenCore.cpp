#include "TweenCore.h"

namespace engine {

namespace {
// Frame times are floats summed into doubles: a tween of 0.25 s stepped by 0.05 s ends on its
// fifth frame even when the sum falls a hair short.
constexpr double kEpsilon = 1e-6;
}  // namespace

void TweenCore::Bind(const Lifetime& target) {
    bound_ = true;
    targetObject_ = &target;
    target_ = target.LifeToken();
}

void TweenCore::Link(const Lifetime& owner) {
    linked_ = true;
    link_ = owner.LifeToken();
}

void TweenCore::Advance(double seconds) {
    if (IsDone()) {
        Stop();
        return;
    }
    elapsed_ += seconds;
    double position = elapsed_ - delay;
    if (position < 0) {
        return;
    }
    if (!started_) {
        started_ = true;
        Begin();
    }
    if (position + kEpsilon >= duration_) {
        Complete();
        return;
    }
    Apply(Easing::Evaluate(ease, static_cast<float>(position / duration_)));
}

void TweenCore::Kill(bool complete) {
    if (complete && !IsDone()) {
        Complete();
    } else {
        Stop();
    }
}

void TweenCore::Stop() {
    if (done_) {
        return;
    }
    done_ = true;
    onComplete = nullptr;
    Release();
}

void TweenCore::Complete() {
    ApplyEnd();
    done_ = true;
    // The callback may start new tweens, kill this one again or drop the last handle.
    std::function<void()> callback = std::move(onComplete);
    onComplete = nullptr;
    Release();
    if (callback) {
        callback();
    }
}

}  // namespace engine
