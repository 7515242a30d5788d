/*
 * Builds tweens and implements the handle that controls them. Each factory wraps a property in a
 * getter and a setter and passes them to Create, which makes the shared core, binds it to its
 * target and adds it to the current world's TweenSystem. That system does the advancing; the
 * handle's methods only read or change the core. Since the setters return a copy of the handle
 * sharing that core, calls can be chained, and on an empty handle they do nothing.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "TweenCore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Returns an end equivalent to `end` but within half a turn of `from`, so it may lie outside 0 to
// 360. From 350 to 10 the difference of -340 becomes 20 and the result is 370, a short turn
// forwards. The core still writes the original 10 on completion.
float ShortestAngle(float from, float end) {
    float change = std::remainder(end - from, 360.0f);  // in [-180, 180]
    return from + change;
}

Vec3 ShortestRotation(Vec3 from, Vec3 end) {
    return {ShortestAngle(from.x, end.x), ShortestAngle(from.y, end.y),
            ShortestAngle(from.z, end.z)};
}

}  // namespace

// Uses the current world, whichever world the target belongs to. The system and the returned
// handle share ownership of the core, so dropping the handle does not stop the tween.
template <Tweenable T>
Tween Tween::Create(const Lifetime* target, std::function<T()> get, std::function<void(T)> set,
                    T end, float seconds, T (*retarget)(T from, T end)) {
    auto core =
        std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, seconds, retarget);
    if (target) {
        core->Bind(*target);
    }
    TweenSystem::Of(World::Current()).Add(core);
    return Tween(std::move(core));
}

// The header's To templates call Create from other source files while its body is defined here, so
// each Tweenable type needs an explicit instantiation or those calls fail to link. A type added to
// the concept needs one too.
template Tween Tween::Create<float>(const Lifetime*, std::function<float()>,
                                    std::function<void(float)>, float, float,
                                    float (*)(float, float));
template Tween Tween::Create<Vec2>(const Lifetime*, std::function<Vec2()>,
                                   std::function<void(Vec2)>, Vec2, float, Vec2 (*)(Vec2, Vec2));
template Tween Tween::Create<Vec3>(const Lifetime*, std::function<Vec3()>,
                                   std::function<void(Vec3)>, Vec3, float, Vec3 (*)(Vec3, Vec3));
template Tween Tween::Create<Color>(const Lifetime*, std::function<Color()>,
                                    std::function<void(Color)>, Color, float,
                                    Color (*)(Color, Color));

// The transform's object owns it, so the closures' raw pointer lives as long as the binding.

Tween Tween::Position(Transform& transform, Vec3 end, float seconds) {
    // The binding is to the owning object, so KillAll finds this tween through that object and not
    // through the Transform.
    Transform* t = &transform;
    return Create<Vec3>(
        &t->Owner(), [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, end,
        seconds, nullptr);
}

Tween Tween::LocalPosition(Transform& transform, Vec3 end, float seconds) {
    Transform* t = &transform;
    return Create<Vec3>(
        &t->Owner(), [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); },
        end, seconds, nullptr);
}

Tween Tween::Rotation(Transform& transform, Vec3 endDegrees, float seconds, RotateMode mode) {
    return RotationOf(transform, endDegrees, seconds, mode, false);
}

Tween Tween::LocalRotation(Transform& transform, Vec3 endDegrees, float seconds, RotateMode mode) {
    return RotationOf(transform, endDegrees, seconds, mode, true);
}

Tween Tween::RotationOf(Transform& transform, Vec3 endDegrees, float seconds, RotateMode mode,
                        bool local) {
    Transform* t = &transform;
    // `local` is captured by value, as the closures run long after this call has returned.
    auto get = [t, local] { return local ? t->LocalEulerAngles() : t->EulerAngles(); };
    auto set = [t, local](Vec3 degrees) {
        if (local) {
            t->SetLocalEulerAngles(degrees);
        } else {
            t->SetEulerAngles(degrees);
        }
    };
    // A null retarget interpolates straight to the given angles, which is what lets Beyond360 make
    // full turns.
    return Create<Vec3>(&t->Owner(), get, set, endDegrees, seconds,
                        mode == RotateMode::Shortest ? &ShortestRotation : nullptr);
}

Tween Tween::Scale(Transform& transform, Vec3 end, float seconds) {
    Transform* t = &transform;
    return Create<Vec3>(
        &t->Owner(), [t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end,
        seconds, nullptr);
}

Tween Tween::ScaleY(Transform& transform, float end, float seconds) {
    Transform* t = &transform;
    // Rereads the scale at every write, so changes made to x or z during the tween are kept.
    auto set = [t](float y) {
        Vec3 s = t->LocalScale();
        s.y = y;
        t->SetLocalScale(s);
    };
    return Create<float>(
        &t->Owner(), [t] { return t->LocalScale().y; }, set, end, seconds, nullptr);
}

int Tween::KillAll(const Lifetime& target, bool complete) {
    return TweenSystem::Of(World::Current()).KillAll(target, complete);
}

Tween Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (core_) {
        // The comparison also turns NaN into 0.
        core_->delay = seconds > 0 ? seconds : 0;
    }
    return *this;
}

Tween Tween::SetRealTime(bool realTime) {
    if (core_) {
        core_->realTime = realTime;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    // A finished tween has already dropped its callback and will not run another; storing one
    // would only keep its captures alive as long as a handle exists. On a playing tween the new
    // callback replaces the earlier one.
    if (core_ && !core_->IsDone()) {
        core_->onComplete = std::move(callback);
    }
    return *this;
}

Tween Tween::SetLink(const Lifetime& owner) {
    if (core_) {
        core_->Link(owner);
    }
    return *this;
}

bool Tween::IsPlaying() const {
    return core_ && !core_->IsDone();
}

void Tween::Kill(bool complete) {
    if (core_) {
        // The completion callback may overwrite the variable this handle lives in.
        std::shared_ptr<TweenCore> keep = core_;
        keep->Kill(complete);
    }
}

WaitUntil WaitFor(const Tween& tween) {
    // Captures the core and not the handle, so the wait follows this tween even if the handle is
    // reassigned or destroyed meanwhile.
    return WaitUntil{[core = tween.core_] { return !core || core->IsDone(); }};
}

}  // namespace engine
