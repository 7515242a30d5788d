#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/MissionData.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

/// One item of a mission list: title, description, reward, progress bar and claim button.
class UIMissionObject : public engine::Component {
public:
    MissionData _data;
    engine::Ref<engine::ui::Text> titleText, descriptionText, rewardText;
    engine::Ref<engine::ui::Slider> progressSlider;
    engine::Ref<engine::ui::Button> claimRewardButton;

    /// Completed and reward not claimed.
    bool ShowOnTop() const { return _data.IsCompleted && !_data.RewardClaimed; }
    /// Completed and reward claimed.
    bool ShowOnBottom() const { return _data.IsCompleted && _data.RewardClaimed; }

    /// Binds a mission and draws it.
    void Initialize(const MissionData& data);
    /// Draws the bound mission.
    void Refresh();
    int GetIDNum() const { return _data.IdNum; }
    const std::string& GetTitle() const { return _data.Title; }
    const std::string& GetID() const { return _data.MissionId; }
    /// Does nothing: rewards are not claimed in this edition.
    void ClaimReward() {}

    /// The designer fields content files set.
    static void Describe(engine::FieldList<UIMissionObject>& fields);

protected:
    void Start() override;
};

/// The mission list window: a placeholder with no behaviour.
class UIMissionWindow : public engine::Component {};

}  // namespace game
