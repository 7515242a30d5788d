/*
 * Searches a scene's object trees depth first, roots in order and each parent before its children,
 * and returns the first match or null. Both public searches share the same walk and differ only in
 * the test they pass.
 */
#include "engine/core/Scene.h"

#include <functional>

namespace engine {

namespace {
SceneObject* FindIn(SceneObject& object, bool includeInactive,
                    const std::function<bool(const SceneObject&)>& match) {
    // An inactive object ends the search of its whole branch, as nothing below it can be active
    // either.
    if (!includeInactive && !object.ActiveInHierarchy()) {
        return nullptr;
    }
    // An object being destroyed cannot match, but its children are still searched.
    if (!object.IsBeingDestroyed() && match(object)) {
        return &object;
    }
    for (Transform* child : object.GetTransform().Children()) {
        if (SceneObject* found = FindIn(child->Owner(), includeInactive, match)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* FindInRoots(const std::vector<SceneObject*>& roots, bool includeInactive,
                         const std::function<bool(const SceneObject&)>& match) {
    for (SceneObject* root : roots) {
        if (SceneObject* found = FindIn(*root, includeInactive, match)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

SceneObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
    return FindInRoots(roots_, includeInactive,
                       [name](const SceneObject& o) { return o.Name() == name; });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    // Tag searches always leave out inactive objects.
    return FindInRoots(roots_, false, [tag](const SceneObject& o) { return o.CompareTag(tag); });
}

}  // namespace engine
