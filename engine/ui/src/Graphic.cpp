/*
 * The first graphic to wake on an object becomes the one its rectangle points to until destroyed,
 * and the drawn colour is its own multiplied by a tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
    rect_ = Owner().GetTransformAs<RectTransform>();
    if (rect_ && !rect_->graphic_) {
        rect_->graphic_ = this;
    }
}

void Graphic::OnDestroy() {
    if (rect_ && rect_->graphic_ == this) {
        rect_->graphic_ = nullptr;
    }
    rect_ = nullptr;
}

Color Graphic::DrawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace engine::ui
