/*
 * Keeps anchors, pivot, size delta and anchored position in step with the base transform's local
 * position. A layout setter first reads in any direct move (Sync), changes its value, recomputes
 * this rectangle and those below it (Relayout), then writes the local position back (Push).
 * pushedLocal_ holds the last position dealt with, so a difference means the transform was moved
 * directly. World queries combine the transforms up the parent chain.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

RectTransform::RectTransform(SceneObject& owner) : Transform(owner) {
    rect_ = RectFor(Rect{});
    pushedLocal_ = LocalPosition();
}

RectTransform::~RectTransform() = default;

RectTransform* RectTransform::ParentRectTransform() const {
    return Of(Parent());
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->rect_ : Rect{};
}

// The point of the parent from which the anchored position is measured, lying between the anchors
// by the pivot's share: parent x -100, width 200, anchors 0 and 1 and pivot 0.5 give -100 + 200 *
// 0.5 = 0.
Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    return {parentRect.x + parentRect.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
            parentRect.y + parentRect.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Rect RectTransform::RectFor(const Rect& parentRect) const {
    // The size delta is added to the span of the anchors: a parent 200 wide with anchors 0.25 and
    // 0.75 and a delta of 20 gives 120. With equal anchors the delta is the size itself.
    float w = parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// Needs the parent rectangle, anchors and pivot that held when the position was set, so it has to
// run before any of them changes. It is const because getters call it too.
void RectTransform::Sync(const Rect& parentRect) const {
    Vec3 local = LocalPosition();
    if (local == pushedLocal_) {
        return;
    }
    Vec2 ref = AnchorReference(parentRect);
    anchored_ = {local.x - ref.x, local.y - ref.y};
    pushedLocal_ = local;
}

void RectTransform::Push() {
    Vec2 ref = AnchorReference(ParentRect());
    // Starts from the current position so that z is kept; the layout sets just x and y.
    Vec3 local = LocalPosition();
    local.x = ref.x + anchored_.x;
    local.y = ref.y + anchored_.y;
    SetLocalPosition(local);
    pushedLocal_ = local;
}

void RectTransform::Relayout(const Rect& parentRect) {
    Rect old = rect_;
    rect_ = RectFor(parentRect);
    // The children's layout depends on this rectangle alone, so an unchanged one ends the descent.
    if (rect_ == old) {
        return;
    }
    for (Transform* child : Children()) {
        if (RectTransform* rt = Of(child)) {
            // The child's position was set against the old rectangle, so a direct move is read
            // with that one; the new one would turn the parent's resize into a false offset.
            rt->Sync(old);
            rt->Relayout(rect_);
            rt->Push();
        }
    }
}

template <class Change>
void RectTransform::Modify(Change change) {
    Rect parentRect = ParentRect();
    // Has to come before change(), or a direct move would be measured from the new anchors or
    // pivot.
    Sync(parentRect);
    change();
    Relayout(parentRect);
    Push();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Modify([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Modify([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Modify([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vec2 v) {
    Modify([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Modify([&] { sizeDelta_ = v; });
}

Vec2 RectTransform::AnchoredPosition() const {
    Sync(ParentRect());
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Sync(ParentRect());
    anchored_ = p;
    Push();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parentRect = ParentRect();
    Vec2 delta = sizeDelta_;
    if (axis == 0) {
        // RectFor solved for the delta: a wanted width of 150 in a parent 200 wide with anchors 0
        // and 1 gives -50.
        delta.x = size - parentRect.width * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parentRect.height * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(delta);
}

void RectTransform::SetSize(Vec2 size) {
    Rect parentRect = ParentRect();
    SetSizeDelta({size.x - parentRect.width * (anchorMax_.x - anchorMin_.x),
                  size.y - parentRect.height * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::OnParentChanged() {
    // The base transform has already set the local position: kept as it was (the anchored
    // position is kept, as for a new child), or recomputed to keep the world position (read
    // into the anchored position here).
    Rect parentRect = ParentRect();
    Vec3 local = LocalPosition();
    if (local != pushedLocal_) {
        Vec2 ref = AnchorReference(parentRect);
        anchored_ = {local.x - ref.x, local.y - ref.y};
        pushedLocal_ = local;
    }
    Relayout(parentRect);
    Push();
}

Affine2 RectTransform::LocalToWorld() const {
    // A root canvas stands for the screen: what is above it does not move it (as drawing
    // sees it). Below it, plain transforms between rectangles still place them.
    Affine2 map;
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->Parent()) {
        chain.push_back(t);
        const RectTransform* rt = Of(t);
        // The canvas is already in the chain at this point, so its own transform still counts.
        if (rt && rt->canvas_ && rt->canvas_->IsActiveAndEnabled() && rt->canvas_->IsRootCanvas()) {
            break;
        }
    }
    // Outermost first, so that a point passes through its own transform before those of its
    // parents.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform* t = *it;
        Quat r = t->LocalRotation();
        Vec3 s = t->LocalScale();
        Vec3 p = t->LocalPosition();
        // The images of the two axes with depth dropped: a turn about x or y just narrows the
        // shape.
        Vec3 ax = r * Vec3{s.x, 0, 0};
        Vec3 ay = r * Vec3{0, s.y, 0};
        map = map * Affine2{ax.x, ay.x, ax.y, ay.y, p.x, p.y};
    }
    return map;
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
    // The same map as drawing and hit-testing use, so what is seen is what is reported.
    const Affine2 map = LocalToWorld();
    const Rect r = rect_;
    const Vec2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    const float z = Position().z;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = map.Apply(local[i]);
        corners[i] = {p.x, p.y, z};
    }
}

Rect RectTransform::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    // The upright box around the corners, larger than a turned rectangle: a 10 by 10 square at 45
    // degrees gives about 14.1 each way.
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    float maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine::ui
