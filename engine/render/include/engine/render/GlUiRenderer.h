#pragma once

#include <memory>

#include "engine/core/Result.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/DrawList.h"

namespace engine {

/// Draws the user interface's draw list over the 3D picture: plain and textured quads,
/// tinted, with clipping, and text runs rendered with SDL_ttf in their styles. Rendered runs
/// and plain quads share texture atlas pages, so a canvas of many labels takes few draw
/// calls; each sprite gets its own texture, made from the pixels the quad carries and
/// dropped once the sprite is gone. Needs a current GL context (a Window).
class GlUiRenderer {
public:
    /// Compiles the shaders in the current context; fails with the driver's log.
    static Result<std::unique_ptr<GlUiRenderer>> Create(std::shared_ptr<FontLibrary> fonts);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    /// Draws the list into a viewport of this size in pixels (draw-list units).
    void Draw(const ui::DrawList& list, int width, int height);
    /// GL draw calls made by the last Draw (batching check).
    int LastDrawCalls() const;
    /// Rendered text runs held in the atlas, and the atlas pages in use.
    int CachedTextCount() const;
    int AtlasPageCount() const;

private:
    GlUiRenderer() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
