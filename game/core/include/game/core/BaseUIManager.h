#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

/// What the game flow asks of the HUD. The HUD derives from this and registers itself as the
/// game manager's UIManager when it first becomes active.
class BaseUIManager : public engine::Component {
public:
    /// Redraws the scores, the day, the working-day clock and the coins.
    virtual void UpdateStatusDisplay() = 0;
    /// Writes the location text: the display name of the current map.
    virtual void SetLocationText(const std::string& text) = 0;
    /// Opens the day report; false when the HUD has none.
    virtual bool OpenDayReport() = 0;
};

}  // namespace game
