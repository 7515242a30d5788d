#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class World;
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {

class RectTransform;

/// The root of a user-interface tree drawn over the screen. Its rectangle is the screen seen
/// in reference units: a landscape 1920 x 1080 reference by default, scaled to the screen
/// (the width and the height weighed by `matchWidthOrHeight`). Within a canvas, draw order
/// is hierarchy order: later siblings are drawn on top and hit first. A canvas below another
/// one's object is part of that canvas.
class Canvas : public Component {
public:
    /// The size of the screen the layout was made for, in reference units.
    Vec2 referenceResolution{1920, 1080};
    /// 0 scales by the width ratio, 1 by the height ratio, between them a blend.
    float matchWidthOrHeight = 0;
    /// Canvases with a higher order are drawn above (and hit before) lower ones.
    int sortingOrder = 0;

    /// Screen pixels per reference unit.
    float ScaleFactor() const;
    /// The canvas's own rectangle (nullptr when its object has a plain transform).
    RectTransform* Rect() const;
    /// True when no canvas is above it in the hierarchy.
    bool IsRootCanvas() const;
    /// Fits the rectangle to the current screen and runs the layout containers inside.
    void UpdateLayout();

    /// The live root canvases of a world, topmost last (drawing order).
    static std::vector<Canvas*> RootCanvases(World& world);
    /// Lays out every live canvas of the world.
    static void UpdateAll(World& world);

    /// The designer fields content files set.
    static void Describe(FieldList<Canvas>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FitToScreen();
};

}  // namespace engine::ui
