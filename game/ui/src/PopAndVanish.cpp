// A one-shot pop-up effect that removes itself.
#include "game/ui/PopAndVanish.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void PopAndVanish::Start() {
    engine::Transform& t = GetTransform();
    // Read before the scale is halved, because it is the size the pop grows back to.
    engine::Vec3 full = t.LocalScale();
    t.SetLocalScale(full * 0.5f);
    engine::Tween::Scale(t, full, Seconds * 0.4f).SetEase(engine::Ease::OutBack);
    // This animation outlasts the pop (0.7 s against 0.28 s by default), so the object is
    // destroyed only at the end of the longer one.
    engine::Tween::LocalPosition(t, t.LocalPosition() + engine::Vec3{0, Rise, 0}, Seconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this] { engine::Destroy(&Owner()); });
}

}  // namespace game
