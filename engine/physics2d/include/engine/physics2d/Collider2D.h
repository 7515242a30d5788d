#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2DWorld;
class Rigidbody2D;

/// A 2D collision volume in the x-y plane of its object. It belongs to the nearest enabled
/// Rigidbody2D on its object or a parent, or else stands still where its object is (following
/// the transform when code moves it). Its shape is taken, with the object's scale, when it is
/// enabled.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    /// Offset of the shape from the object's origin, in its local space.
    Vec2 offset;
    bool isTrigger = false;
    /// Mass per unit area of a dynamic body's shape.
    float density = 1;
    float friction = 0.4f;
    /// How much of the speed a bounce keeps (0 to 1).
    float bounciness = 0;

    static void Describe(FieldList<Collider2D>& fields);

    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const { return Tag() == tag; }
    /// The body it moves with, or nullptr when it stands still on its own.
    Rigidbody2D* AttachedRigidbody() const { return rigidbody_; }

    /// The shape as points in the object's local space (offset included).
    struct Outline {
        enum class Kind { Circle, Polygon, Edges };
        Kind kind = Kind::Polygon;
        std::vector<Vec2> points;  // the centre of a circle; a polygon's corners; an edge chain
        float radius = 0;
    };
    virtual Outline GetOutline() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    Physics2DWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the still body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    std::uint64_t id_ = 0;
};

/// A rectangle of `size` around the offset.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    static void Describe(FieldList<BoxCollider2D>& fields);
    Outline GetOutline() const override;
};

/// A circle of `radius` around the offset (scaled by the larger of the x and y scales).
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    static void Describe(FieldList<CircleCollider2D>& fields);
    Outline GetOutline() const override;
};

/// A convex polygon through 3 to 8 points (Box2D takes their convex hull).
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    static void Describe(FieldList<PolygonCollider2D>& fields);
    Outline GetOutline() const override;
};

/// An open chain of line segments through `points` (walls, map edges); solid from both sides.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    static void Describe(FieldList<EdgeCollider2D>& fields);
    Outline GetOutline() const override;
};

}  // namespace engine
