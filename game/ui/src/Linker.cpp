/*
 * Keeps an image stretched between two objects. Link stores both ends and shows the image,
 * LateUpdate places it afresh each frame, and Unlink hides it, also when an end has gone.
 */
#include "game/ui/Linker.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace game {

void Linker::Awake() {
    _rt = Owner().GetTransformAs<engine::ui::RectTransform>();
}

void Linker::Init() {
    _active = false;
    Owner().SetActive(false);
}

void Linker::Link(engine::Transform* from, engine::Transform* to) {
    if (!from || !to) {
        Unlink();
        return;
    }
    _from = &from->Owner();
    _to = &to->Owner();
    _active = true;
    Owner().SetActive(true);
}

void Linker::Unlink() {
    Owner().SetActive(false);
    _active = false;
}

void Linker::LateUpdate() {
    if (!_active) {
        return;
    }
    engine::SceneObject* from = _from.Get();
    engine::SceneObject* to = _to.Get();
    // An end can vanish while linked, so both are checked before their transforms are read.
    if (!from || !to || from->IsBeingDestroyed() || to->IsBeingDestroyed()) {
        Unlink();
        return;
    }
    engine::Vec3 f = from->GetTransform().LocalPosition();
    engine::Vec3 t = to->GetTransform().LocalPosition();
    float dx = f.x - t.x;
    float dy = f.y - t.y;
    engine::Transform& self = GetTransform();
    // Ends at (0, 0) and (300, 400) with a margin of 20 give centre (150, 200) and length 500 - 40
    // = 460.
    self.SetLocalPosition((f + t) / 2);
    self.SetLocalEulerAngles({0, 0, std::atan2(dy, dx) * engine::kRadToDeg});
    if (_rt) {
        // Ends closer than two margins give no line rather than a reversed one.
        float length = std::sqrt(dx * dx + dy * dy) - 2 * Margin;
        _rt->SetSizeWithCurrentAnchors(0, std::max(0.0f, length));
    }
}

}  // namespace game
