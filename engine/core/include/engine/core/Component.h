#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;

/// A behaviour attached to a scene object. The world calls, in order:
/// Awake (when the object first becomes active) -> OnEnable -> Start (before its first fixed
/// step, physics callback and Update) -> Update every frame -> LateUpdate after all Updates
/// -> OnDisable -> OnDestroy.
/// Destroy takes effect at the end of the frame. Disabling the component or deactivating its
/// object calls OnDisable and stops its routines.
class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    /// Enables or disables the component; OnEnable/OnDisable run at once when its object is
    /// active. A component may disable itself from any callback or routine.
    void SetEnabled(bool enabled);
    /// Enabled, on an active object, and not being destroyed.
    bool IsActiveAndEnabled() const { return live_; }
    /// Its Start has run: physics delivers its callbacks only from then on.
    bool HasStarted() const { return started_; }
    /// True once Destroy was called on it or its object.
    bool IsBeingDestroyed() const { return destroyPending_; }

    /// Starts a routine owned by this component: it runs at once up to its first wait and is
    /// then resumed by the world. A component that is not active and enabled cannot start one
    /// (the routine is dropped and a warning logged), as deactivation would stop it anyway.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine at its current wait (its destructors run).
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Shortcuts to the owner's components.
    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    /// Once per fixed physics step.
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyPending_ = false;
    int routineCount_ = 0;
    std::size_t dispatchIndex_ = 0;
};

}  // namespace engine
