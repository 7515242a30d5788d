#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Slider;
}

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// A loading bar that fills from 0 to its maximum in `Duration` seconds, again every time its
/// object is shown.
class BarAnimation : public engine::Component {
public:
    /// Seconds to fill; 0 fills at once.
    float Duration = 0;
    engine::Ref<engine::ui::Slider> LoadingBar;
    /// Value added per second.
    float increment = 0;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<BarAnimation>& fields);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
