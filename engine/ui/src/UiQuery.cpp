/*
 * Lets code find UI objects by name or path, read what they show, and operate them as a finger
 * would. Lookups walk the scene tree afresh on each call and return null when nothing fits. Taps
 * and drags go through the world's EventSystem as screen points, not straight to a component, so
 * they take the same route as pointer input.
 */
#include "engine/ui/UiQuery.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui::UiQuery {

namespace {

// Taps from queries use a finger id of their own, apart from real touches.
constexpr int kQueryPointer = 100;

// Searches depth first and checks a parent before its children, so the first match in tree order
// wins when names repeat. An object that fails the test is still searched below.
SceneObject* FindByName(SceneObject& object, std::string_view name) {
    if (object.Name() == name && object.GetTransformAs<RectTransform>() &&
        !object.IsBeingDestroyed()) {
        return &object;
    }
    for (Transform* child : object.GetTransform().Children()) {
        if (SceneObject* found = FindByName(child->Owner(), name)) {
            return found;
        }
    }
    return nullptr;
}

// The path must start at a root. For "Canvas/Panel/Title" the root is compared with "Canvas", then
// Find is called for "Panel" and for "Title". Without a slash left, substr takes the whole rest.
SceneObject* FindByPath(SceneObject& root, std::string_view path) {
    std::size_t slash = path.find('/');
    if (root.Name() != path.substr(0, slash)) {
        return nullptr;
    }
    Transform* t = &root.GetTransform();
    while (t && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        t = t->Find(path.substr(0, slash));
    }
    return t && !t->Owner().IsBeingDestroyed() ? &t->Owner() : nullptr;
}

}  // namespace

SceneObject* Find(World& world, std::string_view pathOrName) {
    bool isPath = pathOrName.find('/') != std::string_view::npos;
    for (SceneObject* root : world.RootObjects()) {
        if (SceneObject* found =
                isPath ? FindByPath(*root, pathOrName) : FindByName(*root, pathOrName)) {
            return found;
        }
    }
    return nullptr;
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        path = t->Owner().Name() + "/" + path;
    }
    return path;
}

std::optional<Rect> ScreenRect(const SceneObject& object) {
    const RectTransform* rt = object.GetTransformAs<RectTransform>();
    if (!rt) {
        return std::nullopt;
    }
    // Layout is brought up to date first, so the rectangle reflects changes made since the last
    // update.
    Canvas::UpdateAll(object.GetWorld());
    return rt->WorldRect();
}

std::string TextOf(const SceneObject& object) {
    // Checked before any child Text, which could be the placeholder and not what was typed.
    if (const InputField* field = object.GetComponent<InputField>()) {
        return field->GetText();
    }
    if (const Text* text = object.GetComponentInChildren<Text>(true)) {
        return text->PlainText();
    }
    return {};
}

bool IsShown(const SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) {
        return false;
    }
    std::optional<Rect> r = ScreenRect(object);
    return r && r->width > 0 && r->height > 0;
}

bool IsInteractable(const SceneObject& object) {
    const Selectable* s = object.GetComponent<Selectable>();
    return s && s->IsInteractable();
}

Status Tap(World& world, const SceneObject& object) {
    if (!IsShown(object)) {
        return Status::Error("cannot tap \"" + PathOf(object) + "\": it is not shown");
    }
    // IsShown has already proved that ScreenRect has a value. Success means the tap was sent to
    // the centre point, not that this object received it.
    TapAt(world, ScreenRect(object)->Center());
    return {};
}

void TapAt(World& world, Vec2 screen) {
    EventSystem& events = EventSystem::Of(world);
    events.PointerDown(kQueryPointer, screen);
    events.PointerUp(kQueryPointer, screen);
}

void Drag(World& world, Vec2 from, Vec2 to, int steps) {
    EventSystem& events = EventSystem::Of(world);
    events.PointerDown(kQueryPointer, from);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, so the pointer is at
        // the end before it is released.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        events.PointerMove(kQueryPointer, {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)});
    }
    events.PointerUp(kQueryPointer, to);
}

}  // namespace engine::ui::UiQuery
