#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

/// Rectangle and range tests used by the minigames. World rectangles take the pivot as the
/// centre: the world position, plus or minus half the size times the world scale.
namespace ExtensionMethods {

/// The world rectangle of `rt`: centred on its world position, size times world scale.
engine::Rect WorldRect(const engine::ui::RectTransform& rt);
/// WorldRect shrunk by `factor` on every side.
engine::Rect WorldRectReduced(const engine::ui::RectTransform& rt, float factor);
/// The world rectangles overlap (rectangles that only touch do not).
bool rectOverlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b);
/// The same; with `allowInverse`, rectangles of negative width or height are normalised first.
bool rectOverlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b,
                  bool allowInverse);
/// WorldRectReduced(a, factor) overlaps WorldRect(b).
bool rectOverlapsWithReduction(const engine::ui::RectTransform& a,
                               const engine::ui::RectTransform& b, float factor);
/// a >= b, and a < c when `excludeLast`, else a <= c.
bool isBetween(int a, int b, int c, bool excludeLast);
bool isBetween(float a, float b, float c, bool excludeLast);
/// The seven lowest base-2 digits of `a`, least significant first (remainder and division by
/// 2 truncating toward zero, so for a negative `a` the digits are 0 or -1).
std::array<int, 7> toDaysBinary(int a);

}  // namespace ExtensionMethods

}  // namespace game
