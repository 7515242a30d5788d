#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

/// The state of one tween, shared by its handles and the system that advances it. The value
/// itself is reached through the virtual hooks of ValueTween.
class TweenCore {
public:
    explicit TweenCore(float seconds) : duration_(seconds > 0 ? seconds : 0) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    /// Finished, killed, or a target (or the link) has been destroyed.
    bool IsDone() const {
        return done_ || (bound_ && target_.expired()) || (linked_ && link_.expired());
    }
    /// Moves the tween on by `seconds` of its own time.
    void Advance(double seconds);
    /// Ends it now; with `complete`, through the end value and the callback.
    void Kill(bool complete);
    /// Ends it without writing or calling back, and lets go of the closures.
    void Stop();

    void Bind(const Lifetime& target);
    void Link(const Lifetime& owner);
    /// The object or component the tween is bound to, or nullptr.
    const Lifetime* Target() const { return bound_ ? targetObject_ : nullptr; }

    Ease ease = Ease::OutQuad;
    double delay = 0;
    bool realTime = false;
    std::int64_t createdFrame = 0;
    std::function<void()> onComplete;

protected:
    /// Reads the start value.
    virtual void Begin() = 0;
    /// Writes the value at eased progress `eased` (may leave [0, 1]).
    virtual void Apply(float eased) = 0;
    /// Writes exactly the end value.
    virtual void ApplyEnd() = 0;
    /// Drops the getter and setter (and what they captured).
    virtual void Release() = 0;

private:
    void Complete();

    double duration_;
    double elapsed_ = 0;
    bool started_ = false;
    bool done_ = false;
    bool bound_ = false;
    bool linked_ = false;
    const Lifetime* targetObject_ = nullptr;
    std::weak_ptr<char> target_;
    std::weak_ptr<char> link_;
};

inline float Mix(float a, float b, float t) {
    return Lerp(a, b, t);
}
inline Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return Vec3::Lerp(a, b, t);
}
inline Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

/// A tween of one value of type T through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    using Retarget = T (*)(T from, T end);

    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float seconds,
               Retarget retarget)
        : TweenCore(seconds),
          get_(std::move(get)),
          set_(std::move(set)),
          end_(end),
          to_(end),
          retarget_(retarget) {}

private:
    void Begin() override {
        from_ = get_();
        to_ = retarget_ ? retarget_(from_, end_) : end_;
    }
    void Apply(float eased) override { set_(Mix(from_, to_, eased)); }
    void ApplyEnd() override { set_(end_); }
    void Release() override {
        get_ = nullptr;
        set_ = nullptr;
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{};
    T end_;
    T to_;  // the end as interpolated (a rotation's end brought near the start)
    Retarget retarget_;
};

}  // namespace engine
