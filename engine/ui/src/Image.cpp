/*
 * Turns a sprite into textured quads for the draw builder. A plain image becomes one quad, shrunk
 * to the sprite's proportions on request; a sliced one becomes up to nine, so that its corners
 * keep their size while the edges and centre stretch. Both paths work in the rectangle's local
 * space.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

engine::Rect Image::DrawnRect() const {
    const RectTransform* rt = Rect();
    if (!rt) {
        return {};
    }
    engine::Rect r = rt->GetRect();
    // A ratio needs positive sizes, so in these cases the full rectangle is used and the divisions
    // below never meet a zero.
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
    // Full height, width shrunk: a square sprite in a 200 by 100 rectangle is 100 wide, and pivot
    // x 0.5 puts it 50 from the left edge.
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * rt->Pivot().x, r.y, w, r.height};
}

namespace {

/// Border widths on one axis in local units, shrunk together when they do not fit `length`.
void FitBorders(float& first, float& second, float length) {
    float sum = first + second;
    if (sum > length && sum > 0) {
        // Borders of 30 and 10 in a length of 20 get k = 0.5 and become 15 and 5, leaving no
        // middle but no overlap either.
        float k = std::max(0.0f, length) / sum;
        first *= k;
        second *= k;
    }
}

}  // namespace

void Image::Populate(DrawBuilder& builder) const {
    if (type != ImageType::Sliced || !sprite || sprite->width <= 0 || sprite->height <= 0 ||
        border.IsEmpty()) {
        builder.AddQuad(DrawnRect(), sprite, DrawColor());
        return;
    }
    const RectTransform* rt = Rect();
    if (!rt) {
        return;
    }
    engine::Rect r = rt->GetRect();
    float left = border.left * borderScale, right = border.right * borderScale;
    float top = border.top * borderScale, bottom = border.bottom * borderScale;
    FitBorders(left, right, r.width);
    FitBorders(bottom, top, r.height);
    float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
    // Columns left to right, rows bottom to top; the sprite's rows run top to bottom.
    const float xs[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.y, r.y + bottom, r.YMax() - top, r.YMax()};
    // Texture coordinates use the border before scaling and fitting, so those two change the drawn
    // size but not which part of the sprite is sampled.
    const float us[4] = {0, border.left / w, 1 - border.right / w, 1};
    const float vs[4] = {1, 1 - border.bottom / h, border.top / h, 0};
    Color c = DrawColor();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            engine::Rect local{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A side without a border, or a centre used up by the borders, gives an empty cell.
            if (local.width <= 0 || local.height <= 0) {
                continue;
            }
            engine::Rect uv{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            builder.AddQuad(local, sprite, c, uv);
        }
    }
}

}  // namespace engine::ui
