/*
 * Gives the physics components their content names: the Describe methods pair field names with
 * member pointers, and RegisterPhysics2DTypes enters the component types in a ComponentRegistry.
 * The shape colliders first inherit the field list of Collider2D and then add their own geometry,
 * so a field added to Collider2D's list reaches them all.
 */
#include "engine/physics2d/Physics2DContent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

void Rigidbody2D::Describe(FieldList<Rigidbody2D>& fields) {
    fields.Add("bodyType", &Rigidbody2D::bodyType);
    fields.Add("gravityScale", &Rigidbody2D::gravityScale);
    fields.Add("fixedRotation", &Rigidbody2D::fixedRotation);
}

void Collider2D::Describe(FieldList<Collider2D>& fields) {
    fields.Add("offset", &Collider2D::offset);
    fields.Add("isTrigger", &Collider2D::isTrigger);
    // The ranges start at zero for density, friction and bounciness; bounciness ends at 1 because
    // Attach hands it to Box2D as the restitution, where 1 is a fully elastic bounce.
    fields.Add("density", &Collider2D::density).Range(0, 1e6);
    fields.Add("friction", &Collider2D::friction).Range(0, 1e6);
    fields.Add("bounciness", &Collider2D::bounciness).Range(0, 1);
}

void BoxCollider2D::Describe(FieldList<BoxCollider2D>& fields) {
    fields.Inherit<Collider2D>();
    fields.Add("size", &BoxCollider2D::size);
}

void CircleCollider2D::Describe(FieldList<CircleCollider2D>& fields) {
    fields.Inherit<Collider2D>();
    fields.Add("radius", &CircleCollider2D::radius).Range(0, 1e6);
}

void PolygonCollider2D::Describe(FieldList<PolygonCollider2D>& fields) {
    fields.Inherit<Collider2D>();
    fields.Add("points", &PolygonCollider2D::points);
}

void EdgeCollider2D::Describe(FieldList<EdgeCollider2D>& fields) {
    fields.Inherit<Collider2D>();
    fields.Add("points", &EdgeCollider2D::points);
}

void RegisterPhysics2DTypes(ComponentRegistry& registry) {
    // Collider2D has no entry of its own here; its fields come in through the four shapes.
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<PolygonCollider2D>("PolygonCollider2D");
    registry.Register<EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace engine
