/*
 * Gives scene objects their entry points for creation, activation, attachment and destruction, and
 * leaves the lists and the callbacks to the World that owns them.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name, Scene* scene)
    : world_(&world),
      scene_(scene),
      name_(std::move(name)),
      transform_(std::make_unique<Transform>(*this)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // RefreshComponent below may call Awake and OnEnable at once, so the owner, both lists and the
    // index are set first.
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_->components_.push_back(&c);
    c.dispatchIndex_ = world_->components_.size() - 1;
    // A component added to an object already marked for destruction takes over the mark, which
    // keeps RefreshComponent from waking it.
    if (destroyPending_) {
        c.destroyPending_ = true;
    }
    world_->RefreshComponent(c);
    return c;
}

void Destroy(SceneObject* object) {
    if (object) {
        object->GetWorld().Destroy(*object);
    }
}

void Destroy(Component* component) {
    if (component) {
        component->Owner().GetWorld().Destroy(*component);
    }
}

void KeepAcrossSceneLoads(SceneObject& object) {
    object.GetWorld().KeepAcrossSceneLoads(object);
}

}  // namespace engine
