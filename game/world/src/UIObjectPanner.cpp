// Drag of an interface element through drag events.
#include "game/world/UIObjectPanner.h"

#include <algorithm>

#include "DragGlide.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/world/ObjectPanner.h"

namespace game {

namespace {

// Drags an interface element from pointer events rather than by polling touches. OnBeginDrag arms
// the drag and records the point, OnDrag shifts the element by the step since the last point, and
// OnEndDrag disarms it and raises the flick flag. The callers' optional actions run at the start
// and the end. With AllowPanning off, all three handlers return before changing anything or
// calling an action.
engine::Vec3 TouchPoint(const engine::ui::PointerEventData& data) {
    return {data.position.x, data.position.y, 0};
}

}  // namespace

// The default is a local position, relative to the parent, while dragging works on the world
// position.
void UIObjectPanner::ResetPosition() {
    GetTransform().SetLocalPosition(defaultPosition);
}

void UIObjectPanner::OnBeginDrag(engine::ui::PointerEventData& data) {
    if (!AllowPanning) {
        return;
    }
    dragPan = true;
    currentSlowdownRatio = 1;
    startTouchedPos = lastTouchedPos = TouchPoint(data);
    // Called after the state is set, so the action already sees a drag in progress.
    if (OnBeginDragAction) {
        OnBeginDragAction();
    }
}

void UIObjectPanner::OnDrag(engine::ui::PointerEventData& data) {
    if (!AllowPanning) {
        return;
    }
    engine::Transform& self = GetTransform();
    if (dragPan) {
        movementDelta = lastTouchedPos - engine::Vec3{data.position.x, data.position.y, 0};
        // Uses the scale of ObjectPanner, so at equal Speed both panners cover the same distance
        // per pixel. The delta points backwards and is subtracted: from y 50 to 45 it is +5, and
        // the element moves down.
        self.SetPosition(self.Position() - movementDelta * (ObjectPanner::kUnitsPerPixel * Speed));
        // As std::clamp demands, left must not exceed right, nor bottom exceed top.
        if (UseBoundary) {
            engine::Vec3 p = self.Position();
            self.SetPosition({std::clamp(p.x, LeftBoundary, RightBoundary), 0,
                              std::clamp(p.z, BottomBoundary, TopBoundary)});
        }
        // Advances the reference point, so that the next event measures only its own step and not
        // the whole drag again.
        lastTouchedPos = TouchPoint(data);
    }
    if (UseFlickPanning && flickPan) {
        if (!DecayGlide(currentSlowdownRatio, SlowdownRatio, engine::Time::DeltaTime(),
                        movementDelta)) {
            flickPan = false;
        } else {
            self.SetPosition(self.Position() - movementDelta * ObjectPanner::kUnitsPerPixel);
        }
        if (UseBoundary) {
            engine::Vec3 p = self.Position();
            self.SetPosition({std::clamp(p.x, LeftBoundary, RightBoundary),
                              std::clamp(p.y, BottomBoundary, TopBoundary), 0});
        }
    }
}

void UIObjectPanner::OnEndDrag(engine::ui::PointerEventData& data) {
    if (!AllowPanning) {
        return;
    }
    lastTouchedPos = TouchPoint(data);
    dragPan = false;
    flickPan = true;
    if (OnEndDragAction) {
        OnEndDragAction();
    }
}

}  // namespace game
