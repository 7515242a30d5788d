// Rail nodes: lanes of a junction and the switch the player taps.
#include "game/minigames/train/Junction.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/minigames/train/TwoWayJunction.h"

namespace game {

// Rail nodes that tell an arriving train where to go next. Waking a node turns its direction flags
// into a list of lanes, and currentLaneIndex selects both a lane there and its node in
// nextStations. A switchable node also steps that index on each button tap, so a train gets
// whichever lane is set when it asks.
void Junction::Awake() {
    Initialize();
}

void Junction::Initialize() {
    // Cleared so that a repeated call does not double the lanes.
    availableJunction.clear();
    if (currentVariant == VARIANT::LEFT || variantLeft) {
        availableJunction.push_back(kLeft);
    }
    if (currentVariant == VARIANT::TOP || variantTop) {
        availableJunction.push_back(kTop);
    }
    if (currentVariant == VARIANT::RIGHT || variantRight) {
        availableJunction.push_back(kRight);
    }
    if (currentVariant == VARIANT::BOTTOM || variantBot) {
        availableJunction.push_back(kBottom);
    }
}

engine::SceneObject* Junction::NextNode() const {
    if (currentLaneIndex < 0 || currentLaneIndex >= static_cast<int>(nextStations.size())) {
        return nullptr;
    }
    return nextStations[currentLaneIndex].Get();
}

void TwoWayJunction::Awake() {
    Junction::Awake();
    if (auto* button = GetComponent<engine::ui::Button>()) {
        button->onClick.AddListener([this] { ChangeLane(); });
    }
}

void TwoWayJunction::ChangeLane() {
    if (auto* audio = AudioManager::Instance()) {
        audio->PlayGeneralUIBtnClickSfx();
    }
    if (availableJunction.empty()) {
        return;
    }
    currentLaneIndex = (currentLaneIndex + 1) % static_cast<int>(availableJunction.size());
    // The crossbar angle goes by direction code, not lane index: with lanes top and bottom the
    // list is {1, 3}, so switching to lane 1 uses crossBarRotation[3].
    int direction = availableJunction[currentLaneIndex];
    if (engine::SceneObject* bar = Crossbar.Get();
        bar && direction < static_cast<int>(crossBarRotation.size())) {
        bar->GetTransform().SetLocalEulerAngles({0, 0, crossBarRotation[direction]});
    }
}

}  // namespace game
