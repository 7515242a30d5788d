#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {

/// Tints of a Selectable by state, multiplied into its target graphic's colour.
struct ColorBlock {
    /// Interactable and not pressed.
    Color normal = Color::White();
    Color pressed{0.784f, 0.784f, 0.784f, 1};
    Color disabled{0.784f, 0.784f, 0.784f, 0.5f};

    static void Describe(FieldList<ColorBlock>& fields);
};

/// Base of the interactive widgets (Button, Slider, InputField): the interactable switch,
/// the press state and the tint of the graphic it shows its state on.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
public:
    /// The designer's switch; a widget that is not interactable ignores the pointer (and
    /// still blocks it), shows the disabled tint and loses the selection.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
    /// A pointer went down on it and has not been released or dragged away.
    bool IsPressed() const { return pressed_; }

    /// The graphic that shows the state; found on the same object when left unset.
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    /// Moves the tint to another graphic (the old one goes back to white).
    void SetTargetGraphic(Graphic* graphic);
    /// The tint per state.
    ColorBlock colors;

    /// Makes this the selected object of the event system.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override {}
    void OnDeselect() override {}

    /// The designer fields content files set.
    static void Describe(FieldList<Selectable>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Applies the tint of the current state.
    void RefreshTint();

private:
    Ref<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine::ui
