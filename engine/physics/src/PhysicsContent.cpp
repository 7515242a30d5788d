/*
 * Tells the content system which collider fields it can set, and under which names and limits,
 * then registers the concrete collider types. The fields shared by all shapes are listed once for
 * Collider, and each shape pulls them in through Inherit before adding its own. Collider itself is
 * described but not registered.
 */
#include "engine/physics/PhysicsContent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

void Collider::Describe(FieldList<Collider>& fields) {
    fields.Add("center", &Collider::center);
    fields.Add("isTrigger", &Collider::isTrigger);
    // A layer is one bit of a 32-bit mask in raycast filters. PhysicsWorld's queries skip a
    // collider whose layer lies outside 0 to 31.
    fields.Add("layer", &Collider::layer).Range(0, 31);
}

void BoxCollider::Describe(FieldList<BoxCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("size", &BoxCollider::size).Unit("metres");
}

void SphereCollider::Describe(FieldList<SphereCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("radius", &SphereCollider::radius).Range(0, 1e6).Unit("metres");
}

void CapsuleCollider::Describe(FieldList<CapsuleCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("radius", &CapsuleCollider::radius).Range(0, 1e6).Unit("metres");
    fields.Add("height", &CapsuleCollider::height).Range(0, 1e6).Unit("metres");
    fields.Add("direction", &CapsuleCollider::direction);
}

void MeshCollider::Describe(FieldList<MeshCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("model", &MeshCollider::model).Unit("glTF file in models/");
    fields.Add("node", &MeshCollider::node).Unit("node name; empty: the whole file");
}

void RegisterPhysicsTypes(ComponentRegistry& registry) {
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
}

}  // namespace engine
