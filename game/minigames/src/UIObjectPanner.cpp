// Dragging a user-interface element with the finger.
#include "game/minigames/UIObjectPanner.h"

#include "engine/ui/RectTransform.h"

namespace game {

// Moves a UI element with the finger, working in the parent's coordinates so that pointer and
// anchored position can be compared. The beginning of a drag stores both starting points and sets
// dragPan, each later event places the element from them, and the end applies the last pointer
// before clearing the flag. Move and end events do nothing unless dragPan is set.
void UIObjectPanner::ResetPosition() {
    if (auto* rect = engine::ui::RectTransform::Of(&GetTransform())) {
        rect->SetAnchoredPosition(defaultPosition);
    }
}

bool UIObjectPanner::PointerInParent(engine::Vec2 screen, engine::Vec2& local) const {
    auto* rect = engine::ui::RectTransform::Of(&GetTransform());
    engine::ui::RectTransform* parent = rect ? rect->ParentRectTransform() : nullptr;
    return parent && parent->LocalToWorld().Invert(screen, local);
}

void UIObjectPanner::OnBeginDrag(engine::ui::PointerEventData& data) {
    auto* rect = engine::ui::RectTransform::Of(&GetTransform());
    // From where the finger went down: the drag threshold it moved first moves the element too.
    if (!AllowPanning || !rect || !PointerInParent(data.pressPosition, startPointer_)) {
        return;
    }
    dragPan = true;
    startPosition_ = rect->AnchoredPosition();
    if (OnBeginDragAction) {
        OnBeginDragAction();
    }
}

void UIObjectPanner::OnDrag(engine::ui::PointerEventData& data) {
    engine::Vec2 pointer;
    auto* rect = engine::ui::RectTransform::Of(&GetTransform());
    if (!AllowPanning || !dragPan || !rect || !PointerInParent(data.position, pointer)) {
        return;
    }
    // Measured from the drag's start, not from the last event, so errors do not add up: with a
    // Speed of 2, a pointer 30 units right of its start puts the element 60 right of
    // startPosition_.
    rect->SetAnchoredPosition(startPosition_ + (pointer - startPointer_) * Speed);
}

void UIObjectPanner::OnEndDrag(engine::ui::PointerEventData& data) {
    if (!AllowPanning || !dragPan) {
        return;
    }
    OnDrag(data);
    dragPan = false;
    if (OnEndDragAction) {
        OnEndDragAction();
    }
}

}  // namespace game
