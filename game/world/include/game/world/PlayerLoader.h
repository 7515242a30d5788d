#pragma once

#include <string>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// Places the player's avatar on its map, dressed by the player's gender and by the map, and
/// gives it to the camera rig to follow.
class PlayerLoader : public engine::Component {
public:
    /// The map whose avatar wears its docks variant (model 1).
    static constexpr const char* kDocksMap = "Map-Docks1";

    engine::Ref<engine::SceneObject> playerSpawnLocation;
    engine::Asset<engine::SceneTemplate> playerTemplate;
    engine::Ref<engine::SceneObject> playerContainer;
    /// The avatar made at start.
    engine::Ref<engine::SceneObject> player;

    static void Describe(engine::FieldList<PlayerLoader>& fields);

    /// Dresses the avatar by the save model's gender and the current map.
    void SetupPlayer();
    /// Plays that animator state on the avatar (nothing for an empty name).
    void PlayPlayerAnimation(const std::string& animationStateName);
    /// The avatar's position, or zero without an avatar.
    engine::Vec3 GetPlayerLocation() const;
    /// Stores the avatar's position as the save model's LastPlayerLocation.
    void RecordPlayerLocation() const;
    /// Puts the avatar back on the spawn location.
    void ResetPlayerLocation();

protected:
    void Start() override;

private:
    std::string CurrentMapName() const;
};

}  // namespace game
