/*
 * Forwards a component's calls to its owner object and to that object's world, which holds the
 * routines.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The flag is stored before the refresh, and setting the same value twice never reaches
    // RefreshComponent.
    enabled_ = enabled;
    owner_->GetWorld().RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A component that is not live gets an empty handle, and the routine is destroyed unrun with
    // the parameter.
    if (!live_) {
        Log::Warning("A routine could not be started because the component '" + Name() +
                     "' is not active");
        return {};
    }
    return owner_->GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    owner_->GetWorld().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    owner_->GetWorld().StopAllRoutines(*this);
}

}  // namespace engine
