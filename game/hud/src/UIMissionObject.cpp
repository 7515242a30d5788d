// A mission list item.
#include "game/hud/UIMissionObject.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

// Shows one mission in a list as either a progress slider or a claim button. Initialize stores its
// own copy of the data and Refresh draws all of it from that copy, so a change to the caller's
// MissionData shows only after another Initialize.
void UIMissionObject::Start() {
    if (engine::ui::Button* claim = claimRewardButton.Get()) {
        claim->onClick.AddListener([self = engine::Ref<UIMissionObject>(this)] {
            if (self) {
                self->ClaimReward();
            }
        });
    }
}

void UIMissionObject::Initialize(const MissionData& data) {
    _data = data;
    Refresh();
}

void UIMissionObject::Refresh() {
    if (titleText) {
        titleText->SetText(_data.Title);
    }
    if (descriptionText) {
        descriptionText->SetText(_data.Description);
    }
    if (rewardText) {
        rewardText->SetText(std::to_string(_data.CoinReward));
    }
    engine::ui::Button* claim = claimRewardButton.Get();
    // An unfinished mission shows the slider and no button: 3 of 5 gives a maximum of 5 and a
    // value of 3.
    if (!_data.IsCompleted) {
        if (claim) {
            claim->Owner().SetActive(false);
        }
        if (engine::ui::Slider* slider = progressSlider.Get()) {
            slider->Owner().SetActive(true);
            // The maximum goes in before the value, so the value is not set against an earlier
            // mission's range.
            slider->SetMaxValue(static_cast<float>(_data.requiredAmount));
            slider->SetValue(static_cast<float>(_data.progressAmount));
        }
        return;
    }
    if (progressSlider) {
        progressSlider->Owner().SetActive(false);
    }
    if (claim) {
        claim->Owner().SetActive(true);
        // A claimed reward keeps its button visible, but disabled and relabelled.
        if (_data.RewardClaimed) {
            claim->SetInteractable(false);
            if (auto* label = claim->Owner().GetComponentInChildren<engine::ui::Text>(true)) {
                label->SetText("Sudah diklaim");
            }
        }
    }
}

}  // namespace game
