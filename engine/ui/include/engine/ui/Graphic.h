#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class DrawBuilder;
class RectTransform;

/// Base of the widgets that draw something (Image, Text). One per object. Its rectangle is
/// the object's RectTransform; a graphic on an object without one draws nothing.
class Graphic : public Component {
public:
    /// Base colour; multiplied by the tint that a Selectable sets for its state.
    Color color = Color::White();
    /// Whether taps stop at this graphic (a graphic that is not a target lets them through).
    bool raycastTarget = true;

    RectTransform* Rect() const { return rect_; }
    /// The state tint of an owning Selectable (white when none), multiplied into the colour.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    /// The colour the renderer receives: colour times tint.
    Color DrawColor() const;

    /// Appends this graphic's quads and text runs (see DrawBuilder).
    virtual void Populate(DrawBuilder& builder) const = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RectTransform* rect_ = nullptr;
    Color tint_ = Color::White();
};

}  // namespace engine::ui
