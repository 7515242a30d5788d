#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

/// What a pointer event handler receives: where the pointer is and what it pressed.
/// Positions are screen pixels (origin bottom-left, y up).
struct PointerEventData {
    /// Touch finger id, or -1 for the mouse's left button.
    int pointerId = -1;
    Vec2 position;
    /// Where the touch began (the first touch position).
    Vec2 pressPosition;
    /// Movement since the previous event of this pointer.
    Vec2 delta;
    /// True between begin-drag and end-drag.
    bool dragging = false;
    /// The object under the pointer when it went down (the raycast hit).
    Ref<SceneObject> pointerCurrentRaycast;
    /// The object that received the press (or would receive the click).
    Ref<SceneObject> pointerPress;
    /// The object that receives the drag events.
    Ref<SceneObject> pointerDrag;
    /// Whether releasing on the pressed object still counts as a click.
    bool eligibleForClick = false;
    /// Whether the press landed on the world (a collider) rather than the user interface.
    bool pressedWorld = false;
};

/// Receives the press of a pointer that went down on its object (or a child without one).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
/// Receives the release of a pointer that was pressed on its object.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
/// Receives a click: press and release on the same object without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
/// Receives the start of a drag, once the pointer has moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
/// Receives every movement of a drag. An object needs this to be dragged at all.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
/// Receives the end of a drag (the release).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
/// Told when it becomes or stops being the selected object (input fields take focus).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
