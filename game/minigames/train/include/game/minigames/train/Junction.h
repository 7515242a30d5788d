#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// A rail node with one or more outgoing lanes: a train arriving here drives on to the node
/// of the lane set at that moment. A plain junction never changes lane.
class Junction : public engine::Component {
public:
    /// The junction's main direction.
    enum class VARIANT { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };
    /// Direction codes of the lanes, clockwise from left (not the VARIANT numbering).
    static constexpr int kLeft = 0, kTop = 1, kRight = 2, kBottom = 3;

    /// Designer-set; not read by any behaviour.
    std::vector<engine::ui::SpritePtr> junctionAssets;
    /// Next node for each lane, indexed like availableJunction.
    std::vector<engine::Ref<engine::SceneObject>> nextStations;
    VARIANT currentVariant = VARIANT::LEFT;
    bool variantLeft = false;
    bool variantTop = false;
    bool variantRight = false;
    bool variantBot = false;
    /// Direction codes of the lanes, built when the node first becomes active.
    std::vector<int> availableJunction;
    /// The lane now set: an index into availableJunction and nextStations.
    int currentLaneIndex = 0;
    /// Heading of a train driving towards this node, degrees about the screen axis.
    float RotationToThisJunct = 0;

    /// Builds availableJunction from the main and the extra directions, in direction-code
    /// order.
    void Initialize();
    /// The node of the lane now set; absent when the lane has no node.
    engine::SceneObject* NextNode() const;

    static void Describe(engine::FieldList<Junction>& fields);

protected:
    void Awake() override;
};

}  // namespace game
