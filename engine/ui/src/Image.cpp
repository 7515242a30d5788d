#include "engine/ui/Image.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

engine::Rect Image::DrawnRect() const {
    const RectTransform* rt = Rect();
    if (!rt) {
        return {};
    }
    engine::Rect r = rt->GetRect();
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.width <= 0 ||
        r.height <= 0) {
        return r;
    }
    float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
        // Wider than the rectangle: full width, height shrunk, kept at the pivot's height.
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * rt->Pivot().y, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * rt->Pivot().x, r.y, w, r.height};
}

void Image::Populate(DrawBuilder& builder) const {
    builder.AddQuad(DrawnRect(), sprite, DrawColor());
}

}  // namespace engine::ui
