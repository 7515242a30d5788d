#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Sprite.h"

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;

/// A clipping rectangle in screen pixels; `active` false means no clipping.
struct Clip {
    Rect rect;
    bool active = false;
    /// The intersection of two clips.
    Clip Intersect(const Rect& other) const;
    bool Contains(Vec2 p) const { return !active || rect.Contains(p); }
};

/// A textured or plain quad in screen pixels (origin bottom-left, y up).
struct DrawQuad {
    /// Lower-left, upper-left, upper-right, lower-right.
    Vec2 corners[4];
    /// The sprite to show, or null for a plain coloured quad.
    SpritePtr sprite;
    /// The part of the sprite shown, in fractions of its size from its top-left corner
    /// (image rows run downwards); the whole sprite by default.
    Rect uv{0, 0, 1, 1};
    Color color;
    Clip clip;
};

/// A run of text with one style, placed in screen pixels.
struct DrawTextRun {
    std::string text;  // UTF-8, no markup
    /// Left end of the run's line box, at the top of the line, in screen pixels.
    Vec2 origin;
    /// Font size in screen pixels (the widget's size times the canvas scale).
    float pixelSize = 0;
    /// Line height in screen pixels.
    float lineHeight = 0;
    std::string font;
    bool bold = false;
    bool italic = false;
    Color color;
    Clip clip;
};

/// What the renderer draws for the user interface, in order (later items on top).
struct DrawList {
    enum class Kind : std::uint8_t { Quad, Text };
    struct Item {
        Kind kind;
        std::uint32_t index;  // into quads or texts
    };
    std::vector<DrawQuad> quads;
    std::vector<DrawTextRun> texts;
    std::vector<Item> order;

    void Clear();
};

/// Collects the draws of one graphic: its local-to-screen map and clip are set by the walk.
class DrawBuilder {
public:
    explicit DrawBuilder(DrawList& list) : list_(list) {}

    /// Where the next graphic's local plane lands on screen and what clips it.
    void SetContext(const Affine2& transform, const Clip& clip) {
        transform_ = transform;
        clip_ = clip;
    }
    /// A quad covering `local` (in the graphic's local units).
    /// `uv` is the part of the sprite shown (see DrawQuad::uv).
    void AddQuad(const Rect& local, const SpritePtr& sprite, Color color,
                 const Rect& uv = {0, 0, 1, 1});
    /// A text run whose line box starts at local point `topLeft`; sizes in local units.
    void AddText(std::string text, Vec2 topLeft, float size, float lineHeight,
                 const std::string& font, bool bold, bool italic, Color color);

private:
    DrawList& list_;
    Affine2 transform_;
    Clip clip_;
};

/// Replaces `out` with the draws of every live root canvas, lowest sorting order first,
/// each in hierarchy order (later siblings on top). Lays the canvases out first.
void BuildDrawList(World& world, DrawList& out);
/// The same for one canvas.
void BuildDrawList(Canvas& canvas, DrawList& out);

}  // namespace engine::ui
