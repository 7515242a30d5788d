#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
class TweenCore;

/// Value types a tween can interpolate.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color>;

/// How a rotation tween goes from the current Euler angles to the end angles.
enum class RotateMode {
    /// Each angle takes the shorter way round (at most 180 degrees).
    Shortest,
    /// The angles are interpolated as given: from 0 to 720 degrees turns twice.
    Beyond360,
};

/// An animation of one value from its current value to an end value over a duration, and the
/// handle to it. Tweens are created on the current world and advanced by its TweenSystem once
/// per frame, after every component's Update and before routines resume and LateUpdate. A
/// tween first advances on the frame after the one in which it was created, by that frame's
/// whole time; its start value is read when its delay is over. At completion the value is set
/// to exactly the end value and then the completion callback runs, once.
///
/// A tween bound to a scene object or component (every transform tween is bound to the
/// transform's object) stops silently, without writing or calling back, once that target is
/// destroyed; deactivation does not stop it. Copies of a handle share one tween; an empty
/// handle (default-constructed) is not playing.
///
///     tween = Tween::ScaleY(panel, 0.0f, 0.5f).SetEase(Ease::OutCubic).OnComplete(hide);
///     co_await WaitFor(tween);
class Tween {
public:
    Tween() = default;

    /// World position of `transform`, in world units.
    static Tween Position(Transform& transform, Vec3 end, float seconds);
    /// Position of `transform` relative to its parent.
    static Tween LocalPosition(Transform& transform, Vec3 end, float seconds);
    /// World rotation of `transform` as Euler angles in degrees (see Quat::Euler).
    static Tween Rotation(Transform& transform, Vec3 endDegrees, float seconds,
                          RotateMode mode = RotateMode::Shortest);
    /// Rotation of `transform` relative to its parent, as Euler angles in degrees.
    static Tween LocalRotation(Transform& transform, Vec3 endDegrees, float seconds,
                               RotateMode mode = RotateMode::Shortest);
    /// Local scale of `transform`.
    static Tween Scale(Transform& transform, Vec3 end, float seconds);
    /// The y of the local scale only; x and z stay whatever they are meanwhile.
    static Tween ScaleY(Transform& transform, float end, float seconds);

    /// Any value reached through a getter and a setter (audio volume, image alpha, material
    /// colour), bound to `target`: the getter and setter are only called while `target` lives.
    template <Tweenable T>
    static Tween To(const Lifetime& target, std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(T)>> set, T end, float seconds) {
        return Create<T>(&target, std::move(get), std::move(set), end, seconds, nullptr);
    }
    /// Same, unbound: for values whose getter and setter stay valid on their own (a value held
    /// by a shared pointer). Prefer the bound form for anything in a scene.
    template <Tweenable T>
    static Tween To(std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(T)>> set, T end, float seconds) {
        return Create<T>(nullptr, std::move(get), std::move(set), end, seconds, nullptr);
    }

    /// Kills every tween of the current world bound to `target` (exactly that object or
    /// component); with `complete`, each first jumps to its end value and calls back. Returns
    /// how many were playing.
    static int KillAll(const Lifetime& target, bool complete = false);

    /// The easing curve (Ease::OutQuad unless set).
    Tween SetEase(Ease ease);
    /// Seconds to wait before starting, in the tween's own time (scaled or real); negative
    /// counts as 0.
    Tween SetDelay(float seconds);
    /// Follows real time instead of scaled time, so a time scale of 0 does not hold it (UI of
    /// a paused game).
    Tween SetRealTime(bool realTime = true);
    /// Runs once, after the end value has been set. Not run when the tween is killed without
    /// completing or stops because a target was destroyed.
    Tween OnComplete(std::function<void()> callback);
    /// Also stops the tween silently once `owner` is destroyed: use it when the completion
    /// callback calls into a component other than the tween's target.
    Tween SetLink(const Lifetime& owner);

    /// True from creation (delay included) until it completes, is killed, or a target dies.
    bool IsPlaying() const;
    /// Stops it at once; with `complete`, it first jumps to the end value and calls back.
    /// Nothing happens when it is no longer playing.
    void Kill(bool complete = false);

private:
    friend WaitUntil WaitFor(const Tween& tween);
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    /// `retarget` adjusts the end used for interpolation once the start is known (rotations).
    template <Tweenable T>
    static Tween Create(const Lifetime* target, std::function<T()> get, std::function<void(T)> set,
                        T end, float seconds, T (*retarget)(T from, T end));
    static Tween RotationOf(Transform& transform, Vec3 endDegrees, float seconds, RotateMode mode,
                            bool local);

    std::shared_ptr<TweenCore> core_;
};

/// Awaitable for a routine: resumes on the first frame after this one on which the tween is no
/// longer playing (at once on the next frame for an empty handle).
WaitUntil WaitFor(const Tween& tween);

}  // namespace engine
