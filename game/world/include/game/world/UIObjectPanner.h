#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventData.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// Drags a user-interface element through drag events, gliding on after a flick; the puzzle
/// minigame's pieces move this way.
class UIObjectPanner : public engine::Component,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    /// Designer flag; nothing reads it.
    bool IsClicked = false;
    bool AllowPanning = true;
    bool UseFlickPanning = true;
    float SlowdownRatio = 0.5f;
    float Speed = 1;
    bool UseBoundary = false;
    float TopBoundary = 0, BottomBoundary = 0, LeftBoundary = 0, RightBoundary = 0;
    float currentSlowdownRatio = 1;
    bool dragPan = false, flickPan = false;
    engine::Vec3 startTouchedPos, lastTouchedPos, movementDelta, cameraOffset;
    engine::Vec3 defaultPosition;
    std::function<void()> OnBeginDragAction;
    std::function<void()> OnEndDragAction;

    static void Describe(engine::FieldList<UIObjectPanner>& fields);

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    /// Puts the element at defaultPosition (local).
    void ResetPosition();
};

}  // namespace game
