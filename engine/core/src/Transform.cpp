/*
 * Keeps the tree of transforms and converts between local and world space. Only local values are
 * stored; world values are worked out on each call by recursing up to the root, so deep trees cost
 * more. A transform is listed in its parent's children_ or, without a parent, in its scene's
 * roots_, and the methods that move it keep these lists in agreement.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    } else if (Scene* scene = owner_->GetScene()) {
        auto& roots = scene->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), owner_), roots.end());
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // IsChildOf counts the transform itself and all its ancestors, so this refuses a parent from
    // the own subtree, which would close a loop and make the recursive getters endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    // World values depend on the parent chain, so they are read before it changes.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    // Must come before scene_ changes below: a root is removed from the list of the scene it still
    // names.
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        // A child lives in its parent's scene.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->owner_->scene_ = parent->owner_->GetScene();
            stack.insert(stack.end(), t->children_.begin(), t->children_.end());
        }
    } else if (Scene* scene = owner_->GetScene()) {
        scene->roots_.push_back(owner_);
    }
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0
        // the world value is kept, avoiding a division by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
    }
    OnParentChanged();
    owner_->GetWorld().RefreshActive(*owner_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->owner_->Name() == name) {
            return child;
        }
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (Scene* scene = owner_->GetScene()) {
        auto it = std::find(scene->roots_.begin(), scene->roots_.end(), owner_);
        return static_cast<int>(it - scene->roots_.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) {
            return;
        }
        list.erase(it);
        // The item is already out, so the limit is the shortened list: in a list of 3, index 5
        // becomes 2 and the item goes last.
        auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
        list.insert(list.begin() + at, item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else if (Scene* scene = owner_->GetScene()) {
        move(scene->roots_, owner_);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
    localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
}

Vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale().Scaled(localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Rotation() * local.Scaled(LossyScale()) + Position();
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse order: translation, then rotation, then scale. With
    // position 10 and scale 2 on an axis and no rotation, world 16 gives (16 - 10) / 2 = 3.
    Vec3 d = Rotation().Inverse() * (world - Position());
    Vec3 s = LossyScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    SetRotation(Quat::LookRotation(worldTarget - Position(), up));
}

}  // namespace engine
