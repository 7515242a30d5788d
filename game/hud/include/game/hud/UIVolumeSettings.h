#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Slider;
}  // namespace engine::ui

namespace game {

/// The volume sliders of the settings window: each shows the stored volume when the window
/// opens, and a change is applied at once and kept in the preferences.
class UIVolumeSettings : public engine::Component {
public:
    /// Music volume, 0 to 1.
    engine::Ref<engine::ui::Slider> musicSlider;
    /// Sound-effect volume, 0 to 1.
    engine::Ref<engine::ui::Slider> soundSlider;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<UIVolumeSettings>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
