#pragma once

#include <array>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/TriggerEvents.h"

namespace game {

/// What a destination trigger does to a walker that enters it.
enum class ActionToTake { None = 0, ChangeDestination = 1, Warp = 2, Destroy = 3 };

constexpr auto EnumNames(ActionToTake) {
    using A = ActionToTake;
    return std::to_array<engine::EnumName<A>>({{"None", A::None},
                                               {"ChangeDestination", A::ChangeDestination},
                                               {"Warp", A::Warp},
                                               {"Destroy", A::Destroy}});
}

/// An invisible trigger volume that sends a walking character (anything with a
/// MovementController) to one of its points at random, or teleports it there.
class DestinationTrigger : public engine::Component, public engine::ITriggerHandler {
public:
    ActionToTake NextAction = ActionToTake::None;
    std::vector<engine::Ref<engine::SceneObject>> DestinationPoints;
    /// Designer flag; no behaviour reads it.
    bool MatchOrientation = true;

    static void Describe(engine::FieldList<DestinationTrigger>& fields);

    void OnTriggerEnter(const engine::TriggerEvent& event) override;

protected:
    void Start() override;
};

}  // namespace game
