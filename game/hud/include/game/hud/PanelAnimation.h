#pragma once

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace game {

/// Shows `panel` and grows its vertical scale to 1 over `seconds`.
engine::Tween OpenVertically(engine::SceneObject& panel, float seconds, engine::Ease ease);
/// Shrinks the vertical scale of `panel` to 0 over `seconds`, then hides it and runs `done`
/// (when given). `owner` bounds the callback's life: it does not run once `owner` is gone.
engine::Tween CloseVertically(engine::SceneObject& panel, float seconds, engine::Ease ease,
                              const engine::Component& owner, std::function<void()> done = {});

}  // namespace game
