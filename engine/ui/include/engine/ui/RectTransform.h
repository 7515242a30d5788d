#pragma once

#include <typeinfo>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Affine2.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectMask;

/// The transform of a user-interface object: a rectangle placed in its parent's rectangle by
/// anchors (fractions of the parent's rectangle), a pivot (fraction of its own rectangle) and
/// an anchored position (the pivot's offset from the anchor reference point, in parent units).
/// The anchored position is kept when the parent's rectangle changes; code that moves the
/// local position directly (tweens, animators) is seen too: the anchored position follows it.
/// Create UI objects with `World::CreateObjectWith<RectTransform>(name, parent)`; with a
/// parent given that way the new object keeps its anchored position (0, 0 by default).
class RectTransform final : public Transform {
public:
    explicit RectTransform(SceneObject& owner);
    ~RectTransform() override;

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    /// The size minus the anchored span of the parent (the size itself when anchors meet).
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    /// Moves the rectangle around its pivot; the anchored position is kept.
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    /// The pivot's offset from the anchor reference point, in parent units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    /// The rectangle in local units relative to the pivot (x, y: the lower-left corner).
    Rect GetRect() const { return rect_; }
    /// Width and height in local units.
    Vec2 Size() const { return {rect_.width, rect_.height}; }
    /// Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(Vec2 size);

    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    /// The axis-aligned bounds of the world corners (screen pixels under an overlay canvas).
    Rect WorldRect() const;
    /// The map from this object's local plane to world x, y (screen pixels under an overlay
    /// canvas), through the whole parent chain.
    Affine2 LocalToWorld() const;
    /// The same map built from the parent's map (for walks that go down the tree).
    Affine2 LocalToWorld(const Affine2& parentMap) const {
        Quat r = LocalRotation();
        Vec3 s = LocalScale();
        Vec3 p = LocalPosition();
        if (r == Quat::Identity()) {
            return parentMap * Affine2{s.x, 0, 0, s.y, p.x, p.y};
        }
        Vec3 ax = r * Vec3{s.x, 0, 0};
        Vec3 ay = r * Vec3{0, s.y, 0};
        return parentMap * Affine2{ax.x, ay.x, ax.y, ay.y, p.x, p.y};
    }

    /// The parent as a RectTransform, or nullptr.
    RectTransform* ParentRectTransform() const;
    /// The rectangle of the parent when it is a RectTransform, else an empty one.
    Rect ParentRect() const;

    /// The graphic drawn for this object, or nullptr (kept by the Graphic itself).
    Graphic* GetGraphic() const { return graphic_; }
    /// The mask that clips this object's subtree, or nullptr (kept by the RectMask itself).
    RectMask* GetMask() const { return mask_; }
    /// The canvas on this object, or nullptr (kept by the Canvas itself).
    Canvas* GetCanvas() const { return canvas_; }

    /// The RectTransform of a transform, or nullptr; cheaper than a dynamic_cast (the class
    /// is final), which matters when a whole canvas is walked.
    static RectTransform* Of(Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t)
                                                        : nullptr;
    }

protected:
    void OnParentChanged() override;

private:
    friend class Canvas;
    friend class Graphic;
    friend class RectMask;

    Vec2 AnchorReference(const Rect& parentRect) const;
    Rect RectFor(const Rect& parentRect) const;
    /// Reads a local position written behind our back into the anchored position, measuring
    /// against `parentRect` (the parent's rectangle at the time of the write).
    void Sync(const Rect& parentRect) const;
    /// Writes the local position from the anchored position and the current parent.
    void Push();
    /// Recomputes the rectangle and passes a change on to the children.
    void Relayout(const Rect& parentRect);
    /// Applies a change of the rectangle's parameters, keeping the anchored position.
    template <class Change>
    void Modify(Change change);

    // What hit-testing and drawing read of every node comes first, next to the base's
    // position, rotation and scale, so a walk over a canvas touches few cache lines.
    Rect rect_;
    Graphic* graphic_ = nullptr;
    RectMask* mask_ = nullptr;
    Canvas* canvas_ = nullptr;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchored_;
    mutable Vec3 pushedLocal_;
};

}  // namespace engine::ui
