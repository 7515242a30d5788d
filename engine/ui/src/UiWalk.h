#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// Where a node of a canvas sits on screen and what clips it, as a walk down the tree
/// computes it (one map per node instead of a walk up the parents for each).
struct NodeContext {
    Affine2 map;
    Clip clip;
};

/// The context of `rt` below a parent whose context is `parent`.
inline NodeContext ContextOf(const RectTransform& rt, const NodeContext& parent) {
    return {rt.LocalToWorld(parent.map), parent.clip};
}

/// The screen bounds of a local rectangle under a map.
inline Rect ScreenBounds(const Affine2& map, const Rect& r) {
    Vec2 a = map.Apply({r.x, r.y});
    Vec2 b = map.Apply({r.x, r.y + r.height});
    Vec2 c = map.Apply({r.x + r.width, r.y + r.height});
    Vec2 d = map.Apply({r.x + r.width, r.y});
    float minX = std::min(std::min(a.x, b.x), std::min(c.x, d.x));
    float maxX = std::max(std::max(a.x, b.x), std::max(c.x, d.x));
    float minY = std::min(std::min(a.y, b.y), std::min(c.y, d.y));
    float maxY = std::max(std::max(a.y, b.y), std::max(c.y, d.y));
    return {minX, minY, maxX - minX, maxY - minY};
}

/// The clip for the children of `rt` (its own context given): narrowed by a live mask.
inline Clip ChildClip(const RectTransform& rt, const NodeContext& own) {
    const RectMask* mask = rt.GetMask();
    if (!mask || !mask->IsActiveAndEnabled()) {
        return own.clip;
    }
    return own.clip.Intersect(ScreenBounds(own.map, rt.GetRect()));
}

/// The context of a root canvas's rectangle (the screen), whatever is above it.
inline NodeContext RootContext(const RectTransform& canvasRect) {
    return ContextOf(canvasRect, NodeContext{});
}

}  // namespace engine::ui
