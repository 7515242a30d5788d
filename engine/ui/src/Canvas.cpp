/*
 * Fits root canvases to the screen and runs the layout containers below them. A canvas is in the
 * world's registry while it is enabled; the world-wide functions read that registry and keep the
 * canvases with no live canvas above them, ordered for drawing. Fitting comes before layout, so
 * that containers place their children in rectangles already sized for the current screen. Nested
 * canvases are not fitted and keep their own rectangle.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "UiRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) {
        ++depth;
    }
    return depth;
}

/// Runs the live layout containers below `root` (all when null), parents before children,
/// so that a container sized by its parent's layout places its own children afterwards.
void RunLayouts(World& world, const Transform* root) {
    std::vector<GridLayoutGroup*> due;
    for (GridLayoutGroup* layout : UiRegistry::Of(world).layouts) {
        if (!root || layout->GetTransform().IsChildOf(root)) {
            due.push_back(layout);
        }
    }
    // Depth counts ancestors, so a container at depth 3 runs before one nested in it at depth 5;
    // equal depths keep registry order.
    std::stable_sort(due.begin(), due.end(), [](GridLayoutGroup* a, GridLayoutGroup* b) {
        return Depth(a->GetTransform()) < Depth(b->GetTransform());
    });
    for (GridLayoutGroup* layout : due) {
        layout->SetLayout();
    }
}

}  // namespace

RectTransform* Canvas::Rect() const {
    return Owner().GetTransformAs<RectTransform>();
}

float Canvas::ScaleFactor() const {
    const World& world = Owner().GetWorld();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || world.screenWidth <= 0 ||
        world.screenHeight <= 0) {
        return 1;
    }
    // Blending in log space makes a screen twice as wide and half as high come out at 1.
    float logWidth = std::log2(static_cast<float>(world.screenWidth) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(world.screenHeight) / referenceResolution.y);
    // A match of 0 follows the width, 1 the height. With a reference of 800x600, a 1600x600 screen
    // gives logs 1 and 0, so a match of 0.5 yields 2^0.5, about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        const RectTransform* rt = RectTransform::Of(t);
        // A disabled canvas above does not count, so a nested canvas acts as a root while those
        // above it are off.
        if (rt && rt->GetCanvas() && rt->GetCanvas()->IsActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

void Canvas::FitToScreen() {
    RectTransform* rt = Rect();
    if (!rt || !IsRootCanvas()) {
        return;
    }
    const World& world = Owner().GetWorld();
    float scale = ScaleFactor();
    // Dividing by the scale makes the scaled rectangle cover the screen exactly: 1600 pixels at
    // scale 2 give a width of 800.
    Vec2 size{static_cast<float>(world.screenWidth) / scale,
              static_cast<float>(world.screenHeight) / scale};
    if (rt->Pivot() != Vec2{0.5f, 0.5f}) {
        rt->SetPivot({0.5f, 0.5f});
    }
    if (rt->SizeDelta() != size || rt->AnchorMin() != Vec2{} || rt->AnchorMax() != Vec2{}) {
        rt->SetAnchors({}, {});
        rt->SetSizeDelta(size);
    }
    rt->SetLocalScale({scale, scale, 1});
    rt->SetLocalRotation(Quat::Identity());
    rt->SetLocalPosition(
        {static_cast<float>(world.screenWidth) / 2, static_cast<float>(world.screenHeight) / 2, 0});
}

void Canvas::UpdateLayout() {
    FitToScreen();
    RunLayouts(Owner().GetWorld(), &GetTransform());
}

std::vector<Canvas*> Canvas::RootCanvases(World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : UiRegistry::Of(world).canvases) {
        if (canvas->Rect() && canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    // Ascending, so a canvas with a higher sortingOrder is drawn later and hit-tested earlier.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void Canvas::UpdateAll(World& world) {
    for (Canvas* canvas : RootCanvases(world)) {
        canvas->FitToScreen();
    }
    RunLayouts(world, nullptr);
}

void Canvas::Awake() {
    // The first canvas to wake on a rectangle holds the link, and OnDestroy clears it only for
    // that holder.
    if (RectTransform* rt = Rect(); rt && !rt->canvas_) {
        rt->canvas_ = this;
    }
}

void Canvas::OnEnable() {
    RegisterIn(UiRegistry::Of(Owner().GetWorld()).canvases, this);
    FitToScreen();
}

void Canvas::OnDisable() {
    UnregisterFrom(UiRegistry::Of(Owner().GetWorld()).canvases, this);
}

void Canvas::OnDestroy() {
    if (RectTransform* rt = Rect(); rt && rt->canvas_ == this) {
        rt->canvas_ = nullptr;
    }
}

}  // namespace engine::ui
