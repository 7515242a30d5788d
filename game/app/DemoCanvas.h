#pragma once

#include <functional>

namespace engine::ui {
class Text;
}

namespace game {

/// What the demo's canvas changes in the harbour.
struct DemoControls {
    /// Sets the ship's speed (units per second) from the slider.
    std::function<void(float)> setShipSpeed;
    float shipSpeed = 4;
    /// Sends the ship back to sea (the button).
    std::function<void()> restart;
};

/// Builds the demo's canvas: a rich-text title, a flag image, the ship's speed slider, a
/// restart button and a status line, which it returns for the day's story.
engine::ui::Text& BuildDemoCanvas(DemoControls controls);

}  // namespace game
