/*
 * Keeps a value in a range and shows it through the anchors of a fill and a handle. Setters and
 * pointer input all end in Set, which limits the value, updates the visuals and then notifies on a
 * change. Pointer positions become a share of the area's width first.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Slider::SetRange(float min, float max) {
    min_ = min;
    // std::clamp in Set needs ordered bounds, so a maximum below the minimum is raised to it.
    max_ = std::max(min, max);
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    // An empty range counts as 0 to avoid dividing by zero. From -10 to 10, a value of 5 gives 15
    // / 20 = 0.75.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(min_, max_, Clamp01(t)));
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through clamp and never equal the stored value, so it becomes the minimum.
    float v = std::isnan(value) ? min_ : std::clamp(value, min_, max_);
    if (wholeNumbers_) {
        v = std::round(v);
    }
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since a new range moves the fill and handle too.
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(v);
    }
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (SceneObject* fill = fillRect.Get()) {
        if (RectTransform* rt = fill->GetTransformAs<RectTransform>()) {
            rt->SetAnchors({0, 0}, {t, 1});
        }
    }
    if (SceneObject* handle = handleRect.Get()) {
        if (RectTransform* rt = handle->GetTransformAs<RectTransform>()) {
            rt->SetAnchors({t, 0}, {t, 1});
        }
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // The fill area (the fill's parent) spans the range; without a fill, the slider does.
    RectTransform* area = Owner().GetTransformAs<RectTransform>();
    if (SceneObject* fill = fillRect.Get()) {
        if (RectTransform* parent = RectTransform::Of(fill->GetTransform().Parent())) {
            area = parent;
        }
    }
    Vec2 local;
    // An area scaled to nothing has no inverse, so the value is left alone.
    if (!area || area->GetRect().width <= 0 || !area->LocalToWorld().Invert(screen, local)) {
        return;
    }
    engine::Rect r = area->GetRect();
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) {
        SetFromPointer(data.position);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) {
        SetFromPointer(data.position);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Values set by a content file arrive unchecked.
    max_ = std::max(min_, max_);
    Set(value_, false);
}

}  // namespace engine::ui
