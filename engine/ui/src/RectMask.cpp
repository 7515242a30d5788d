/*
 * The first mask to wake on an object is entered on its rectangle, and only that same mask clears
 * the entry when destroyed.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask::Awake() {
    if (RectTransform* rt = Owner().GetTransformAs<RectTransform>(); rt && !rt->mask_) {
        rt->mask_ = this;
    }
}

void RectMask::OnDestroy() {
    if (RectTransform* rt = Owner().GetTransformAs<RectTransform>(); rt && rt->mask_ == this) {
        rt->mask_ = nullptr;
    }
}

}  // namespace engine::ui
