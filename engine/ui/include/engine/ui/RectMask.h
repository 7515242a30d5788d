#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Clips the drawing and the hit-testing of its object's children to its rectangle.
class RectMask : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
