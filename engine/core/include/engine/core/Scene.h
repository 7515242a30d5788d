#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Component;

/// A loaded scene: its name and its root objects in order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<SceneObject*>& RootObjects() const { return roots_; }
    /// False once the scene has been unloaded or is being unloaded.
    bool IsLoaded() const { return loaded_; }

    /// The first object with this name, depth first from the roots (active ones only unless
    /// `includeInactive`).
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;
    /// The first active object with this tag.
    SceneObject* FindWithTag(std::string_view tag) const;
    /// The first component of type T in the scene.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

private:
    friend class World;
    friend class SceneManager;
    friend class Transform;
    std::string name_;
    std::vector<SceneObject*> roots_;
    bool loaded_ = true;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (SceneObject* root : roots_) {
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (SceneObject* root : roots_) {
        auto more = root->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

}  // namespace engine
