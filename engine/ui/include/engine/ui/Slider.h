#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {

/// A value between a minimum and a maximum, shown as a fill growing from the left; the
/// player can set it by pressing or dragging on it when it is interactable.
class Slider : public Selectable, public IDragHandler {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    /// Sets the range (a maximum below the minimum is raised to it); the value is re-clamped.
    void SetRange(float min, float max);
    void SetMinValue(float min) { SetRange(min, max_); }
    void SetMaxValue(float max) { SetRange(min_, max); }
    /// Snap the value to whole numbers.
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    /// Sets the value clamped into the range; listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    /// Heard with the new value whenever it changes.
    Signal<float> onValueChanged;
    /// The fill whose right anchor follows the value (optional).
    Ref<SceneObject> fillRect;
    /// The handle whose anchors sit at the value (optional).
    Ref<SceneObject> handleRect;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    /// The designer fields content files set.
    static void Describe(FieldList<Slider>& fields);

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine::ui
