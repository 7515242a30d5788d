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

/// Drags a user-interface element with the finger: the element follows the pointer one to one
/// in its parent's space, from where the drag began. The begin-drag and end-drag actions let
/// the owner of the element react (the puzzle tests a drop there).
class UIObjectPanner : public engine::Component,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    /// Designer fields: AllowPanning, Speed.
    static void Describe(engine::FieldList<UIObjectPanner>& fields);

    /// Drag events do nothing while false.
    bool AllowPanning = true;
    /// Element units moved per unit of finger movement.
    float Speed = 1;
    /// True between the begin and the end of a drag.
    bool dragPan = false;
    /// Anchored position that ResetPosition puts the element back to.
    engine::Vec2 defaultPosition;
    std::function<void()> OnBeginDragAction;
    std::function<void()> OnEndDragAction;

    /// Puts the element back at defaultPosition (anchored, in its parent's space).
    void ResetPosition();

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

private:
    /// The pointer in the parent's local plane; false when it cannot be mapped.
    bool PointerInParent(engine::Vec2 screen, engine::Vec2& local) const;

    engine::Vec2 startPointer_;
    engine::Vec2 startPosition_;
};

}  // namespace game
