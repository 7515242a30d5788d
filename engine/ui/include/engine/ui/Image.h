#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {

/// How an image fills its rectangle.
enum class ImageType {
    /// The whole sprite stretched over the rectangle (or fitted, with preserveAspect).
    Simple,
    /// Nine-slice: the sprite's border keeps its size, so a small rounded frame can back a
    /// panel of any size.
    Sliced,
};

/// A picture (or a plain coloured rectangle when it has no sprite), tinted by its colour.
class Image : public Graphic {
public:
    SpritePtr sprite;
    /// Fit the sprite inside the rectangle keeping its aspect ratio, centred (Simple only).
    bool preserveAspect = false;
    ImageType type = ImageType::Simple;
    /// The frame that keeps its size when Sliced, in sprite pixels.
    SliceBorder border;
    /// Local units per sprite pixel of the border when Sliced; a border wider than the
    /// rectangle is shrunk to fit.
    float borderScale = 1;

    /// The local rectangle the picture covers (the rectangle, or the fitted part of it).
    engine::Rect DrawnRect() const;
    void Populate(DrawBuilder& builder) const override;

    /// The designer fields content files set.
    static void Describe(FieldList<Image>& fields);
};

}  // namespace engine::ui
