// One-finger drag of a scene object.
#include "game/world/ObjectPanner.h"

#include <algorithm>

#include "DragGlide.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

// Moves a scene object with a single finger. Update reads the touch each frame: its beginning arms
// the drag and records the start point, each later move shifts the object by the step since the
// last point, and its end disarms the drag and raises the flick flag. The last step stays in
// movementDelta, which the flick code takes over. ResetPosition puts the object back at its
// default world position.
void ObjectPanner::ResetPosition() {
    if (ObjectToPan) {
        ObjectToPan->GetTransform().SetPosition(defaultPosition);
    }
}

void ObjectPanner::Update() {
    const auto& input = Owner().GetWorld().Service<engine::InputState>();
    if (input.TouchCount() != 1 || !ObjectToPan) {
        return;
    }
    // Both flags are dropped, so a finger still down when panning is allowed again does not resume
    // the drag. A new touch has to begin first, which also keeps the object from jumping by the
    // distance covered meanwhile.
    if (!AllowPanning) {
        dragPan = false;
        flickPan = false;
        return;
    }
    engine::Touch touch = input.GetTouch(0);
    const engine::Vec3 at{touch.position.x, touch.position.y, 0};
    engine::Transform& target = ObjectToPan->GetTransform();
    if (touch.phase == engine::TouchPhase::Began) {
        dragPan = true;
        // DecayGlide works on this ratio, so each new touch starts it again from 1.
        currentSlowdownRatio = 1;
        startTouchedPos = lastTouchedPos = at;
    } else if (touch.phase == engine::TouchPhase::Ended ||
               touch.phase == engine::TouchPhase::Cancelled) {
        lastTouchedPos = at;
        dragPan = false;
        flickPan = true;
    } else {
        // Compares with the start point, not the last one: a finger that returns exactly to where
        // it began counts as not panning.
        isPanning = engine::Vec3::Distance(startTouchedPos, at) > 0;
        if (dragPan) {
            // The step is last minus current and is then subtracted, so the object follows the
            // finger: from x 100 to 110 the delta is -10 and the object moves by +10 times the
            // scale and Speed.
            movementDelta = lastTouchedPos - at;
            target.SetPosition(target.Position() - movementDelta * (kUnitsPerPixel * Speed));
            // std::clamp needs each lower bound to be no greater than its upper one; with left
            // above right or bottom above top the result is undefined.
            if (UseBoundary) {
                engine::Vec3 p = target.Position();
                target.SetPosition({std::clamp(p.x, LeftBoundary, RightBoundary), 0,
                                    std::clamp(p.z, BottomBoundary, TopBoundary)});
            }
        }
        lastTouchedPos = at;
    }
    if (UseFlickPanning && flickPan) {
        if (!DecayGlide(currentSlowdownRatio, SlowdownRatio, engine::Time::DeltaTime(),
                        movementDelta)) {
            flickPan = false;
        } else {
            // Speed scales the drag but not this step.
            target.SetPosition(target.Position() - movementDelta * kUnitsPerPixel);
        }
        if (UseBoundary) {
            engine::Vec3 p = target.Position();
            target.SetPosition({std::clamp(p.x, LeftBoundary, RightBoundary),
                                std::clamp(p.y, BottomBoundary, TopBoundary), 0});
        }
    }
}

}  // namespace game
