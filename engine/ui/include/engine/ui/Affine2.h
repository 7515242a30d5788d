#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine::ui {

/// A 2D affine map from a widget's local plane to screen pixels: p' = M p + t. Inline: a
/// walk over a canvas composes one per node.
struct Affine2 {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    float tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }

    /// The local point that maps to `screen`; false when the map is degenerate (scale 0).
    bool Invert(Vec2 screen, Vec2& local) const {
        float det = m00 * m11 - m01 * m10;
        if (std::fabs(det) < 1e-12f) {
            return false;
        }
        float dx = screen.x - tx;
        float dy = screen.y - ty;
        local = {(m11 * dx - m01 * dy) / det, (m00 * dy - m10 * dx) / det};
        return true;
    }

    /// Whether the local rectangle `r` covers `screen` (half-open, as Rect::Contains).
    bool Covers(const Rect& r, Vec2 screen) const {
        if (m01 == 0 && m10 == 0) {
            // Not rotated: compare in screen space, without a division.
            float x0 = m00 * r.x + tx;
            float x1 = m00 * (r.x + r.width) + tx;
            float y0 = m11 * r.y + ty;
            float y1 = m11 * (r.y + r.height) + ty;
            return screen.x >= std::fmin(x0, x1) && screen.x < std::fmax(x0, x1) &&
                   screen.y >= std::fmin(y0, y1) && screen.y < std::fmax(y0, y1);
        }
        Vec2 local;
        return Invert(screen, local) && r.Contains(local);
    }

    /// The composition: first `inner`, then this.
    Affine2 operator*(const Affine2& o) const {
        return {m00 * o.m00 + m01 * o.m10,    m00 * o.m01 + m01 * o.m11,
                m10 * o.m00 + m11 * o.m10,    m10 * o.m01 + m11 * o.m11,
                m00 * o.tx + m01 * o.ty + tx, m10 * o.tx + m11 * o.ty + ty};
    }

    /// Length of the mapped local y axis (the vertical scale, for text sizes).
    float ScaleY() const { return std::sqrt(m01 * m01 + m11 * m11); }
};

}  // namespace engine::ui
