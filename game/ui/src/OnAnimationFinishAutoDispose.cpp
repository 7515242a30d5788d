/*
 * Ends an effect by destroying its parent object; without a parent nothing happens.
 */
#include "game/ui/OnAnimationFinishAutoDispose.h"

#include "engine/core/SceneObject.h"

namespace game {

void OnAnimationFinishAutoDispose::Dispose() {
    if (engine::Transform* parent = GetTransform().Parent()) {
        engine::Destroy(&parent->Owner());
    }
}

}  // namespace game
