// The vertical-scale open and close animation every HUD window uses.
#include "game/hud/PanelAnimation.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

// Opens a panel by activating it and growing its vertical scale to 1, and closes it by shrinking
// to 0. Growth starts from the scale the panel has, so a panel left at 1 shows no movement.
engine::Tween OpenVertically(engine::SceneObject& panel, float seconds, engine::Ease ease) {
    panel.SetActive(true);
    return engine::Tween::ScaleY(panel.GetTransform(), 1, seconds).SetEase(ease);
}

engine::Tween CloseVertically(engine::SceneObject& panel, float seconds, engine::Ease ease,
                              const engine::Component& owner, std::function<void()> done) {
    engine::Ref<engine::SceneObject> target(&panel);
    return engine::Tween::ScaleY(panel.GetTransform(), 0, seconds)
        .SetEase(ease)
        .SetLink(owner)
        .OnComplete([target, done = std::move(done)] {
            // Deactivation waits for the tween's end, since an inactive panel could not be seen
            // shrinking; done then runs even if the panel is gone.
            if (target) {
                target->SetActive(false);
            }
            if (done) {
                done();
            }
        });
}

}  // namespace game
