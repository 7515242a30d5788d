#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

/// An object of a scene: a name, a tag, an active flag, a transform in the hierarchy and its
/// components. Created through World::CreateObject (or SceneObject::Create on the current
/// world), destroyed with Destroy at the end of the frame.
class SceneObject : public Lifetime {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    /// Creates an object in the current world's active scene (or under `parent`).
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    /// Same, with a transform of type T (RectTransform for UI objects).
    template <class T>
    static SceneObject& CreateWith(std::string name, Transform* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and all its parents.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; components of the subtree get OnEnable/OnDisable.
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    template <class T>
    T* GetTransformAs() const {
        return dynamic_cast<T*>(transform_.get());
    }
    Scene* GetScene() const { return scene_; }
    World& GetWorld() const { return *world_; }
    bool IsBeingDestroyed() const { return destroyPending_; }

    /// Adds a component. Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    /// Adds a component made before its object existed (content loaders build and fill
    /// components first, so a broken file creates no object). Same rules as above.
    Component& AddComponent(std::unique_ptr<Component> component) {
        return Attach(std::move(component));
    }
    /// The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The first T on this object or its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The first T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    SceneObject(World& world, std::string name, Scene* scene);
    Component& Attach(std::unique_ptr<Component> component);

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool survivesSceneLoads_ = false;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t worldIndex_ = 0;
};

/// Destroys an object with its children, or a component, at the end of the frame.
/// Null and already destroyed targets are ignored.
void Destroy(SceneObject* object);
void Destroy(Component* component);
/// Keeps a root object (and its children) alive across single scene loads.
void KeepAcrossSceneLoads(SceneObject& object);

// ---- templates ----

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
            found.push_back(t);
        }
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (Transform* child : transform_->Children()) {
        if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) {
        return found;
    }
    found = GetComponents<T>();
    for (Transform* child : transform_->Children()) {
        auto more = child->Owner().GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_.get(); t; t = t->Parent()) {
        if (T* c = t->Owner().GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
