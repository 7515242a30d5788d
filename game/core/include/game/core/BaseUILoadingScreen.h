#pragma once

#include "engine/core/Component.h"

namespace game {

/// The cover shown while scenes load. The loading screen component derives from this; the
/// game manager holds it as its UILoadingScreen.
class BaseUILoadingScreen : public engine::Component {
public:
    /// Shows cover `index` (-1 is the default cover).
    virtual void Show(int index) = 0;
    /// Hides every cover.
    virtual void Close() = 0;
};

}  // namespace game
