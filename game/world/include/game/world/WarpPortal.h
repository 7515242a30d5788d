#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerEvents.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// A trigger volume that offers the player, once inside, a trip to another map.
class WarpPortal : public engine::Component, public engine::ITriggerHandler {
public:
    /// Its own collider, made a trigger volume at start.
    engine::Ref<engine::Collider> col;
    /// The scene to load.
    std::string destinationSceneName;
    /// The destination's name as players read it (and as the HUD's location shows it).
    std::string destinationMapName;
    /// The player stands in the portal; nothing reads it.
    bool enableTouch = false;

    static void Describe(engine::FieldList<WarpPortal>& fields);

    void OnTriggerEnter(const engine::TriggerEvent& event) override;
    void OnTriggerExit(const engine::TriggerEvent& event) override;

protected:
    void Start() override;

private:
    void Confirm();
};

}  // namespace game
