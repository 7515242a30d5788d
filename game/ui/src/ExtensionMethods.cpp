/*
 * Overlap tests for UI elements, range checks and a split of a number into binary digits. The
 * overlap tests all compare rectangles from WorldRect; the variants first flip negative sizes or
 * shrink the first rectangle.
 */
#include "game/ui/ExtensionMethods.h"

#include "engine/ui/RectTransform.h"

namespace game::ExtensionMethods {

namespace {

// Covers the same area with non-negative sizes: x 10 with width -4 becomes x 6 with width 4.
engine::Rect Normalised(engine::Rect r) {
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

}  // namespace

// Takes the position as the rectangle's centre. A negative scale gives a negative width or height.
engine::Rect WorldRect(const engine::ui::RectTransform& rt) {
    engine::Vec3 p = rt.Position();
    engine::Vec2 size = rt.Size();
    engine::Vec3 scale = rt.LossyScale();
    float w = size.x * scale.x;
    float h = size.y * scale.y;
    return {p.x - w / 2, p.y - h / 2, w, h};
}

engine::Rect WorldRectReduced(const engine::ui::RectTransform& rt, float factor) {
    engine::Rect r = WorldRect(rt);
    // With a factor of 5, x 0 and width 100 become x 5 and width 90.
    return {r.x + factor, r.y + factor, r.width - 2 * factor, r.height - 2 * factor};
}

bool rectOverlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b) {
    return WorldRect(a).Overlaps(WorldRect(b));
}

bool rectOverlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b,
                  bool allowInverse) {
    if (!allowInverse) {
        return rectOverlaps(a, b);
    }
    return Normalised(WorldRect(a)).Overlaps(Normalised(WorldRect(b)));
}

bool rectOverlapsWithReduction(const engine::ui::RectTransform& a,
                               const engine::ui::RectTransform& b, float factor) {
    return WorldRectReduced(a, factor).Overlaps(WorldRect(b));
}

bool isBetween(int a, int b, int c, bool excludeLast) {
    return a >= b && (excludeLast ? a < c : a <= c);
}

bool isBetween(float a, float b, float c, bool excludeLast) {
    return a >= b && (excludeLast ? a < c : a <= c);
}

// Lowest bit first: 6 gives 0, 1, 1, 0, 0, 0, 0. Bits above the seventh are dropped.
std::array<int, 7> toDaysBinary(int a) {
    std::array<int, 7> digits{};
    for (int& digit : digits) {
        digit = a % 2;
        a /= 2;
    }
    return digits;
}

}  // namespace game::ExtensionMethods
