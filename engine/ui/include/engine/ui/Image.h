#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {

/// A picture (or a plain coloured rectangle when it has no sprite), tinted by its colour.
class Image : public Graphic {
public:
    SpritePtr sprite;
    /// Fit the sprite inside the rectangle keeping its aspect ratio, centred.
    bool preserveAspect = false;

    /// The local rectangle the picture covers (the rectangle, or the fitted part of it).
    engine::Rect DrawnRect() const;
    void Populate(DrawBuilder& builder) const override;

    /// The designer fields content files set.
    static void Describe(FieldList<Image>& fields);
};

}  // namespace engine::ui
