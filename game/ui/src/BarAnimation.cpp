/*
 * Fills a slider from zero to its maximum over Duration seconds: Start works out the rate, Update
 * adds rate times frame time, and enabling the component again restarts the fill from zero.
 */
#include "game/ui/BarAnimation.h"

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

namespace game {

void BarAnimation::Start() {
    if (engine::ui::Slider* bar = LoadingBar.Get()) {
        bar->SetValue(0);
        // A maximum of 1 over 4 seconds gives 0.25 per second.
        increment = Duration > 0 ? bar->MaxValue() / Duration : 0;
    }
}

void BarAnimation::OnEnable() {
    if (engine::ui::Slider* bar = LoadingBar.Get()) {
        bar->SetValue(0);
    }
}

void BarAnimation::Update() {
    engine::ui::Slider* bar = LoadingBar.Get();
    if (!bar) {
        return;
    }
    if (Duration <= 0) {
        bar->SetValue(bar->MaxValue());  // no time to fill in: full at once
        return;
    }
    bar->SetValue(bar->Value() + increment * engine::Time::DeltaTime());
}

}  // namespace game
