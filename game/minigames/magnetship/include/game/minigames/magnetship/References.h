#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game::MagnetShip {

/// What the magnet-ship game makes and where it puts it.
class References : public engine::Component {
public:
    /// The map layouts (templates whose root carries a Template).
    std::vector<engine::Asset<engine::SceneTemplate>> TemplateList;
    /// Parent of the map and the ships; the ships' and magnets' local positions are compared
    /// in its space.
    engine::Ref<engine::SceneObject> GameParent;
    engine::Asset<engine::SceneTemplate> DestroyEffect;
    engine::Ref<engine::SceneObject> EffectParent;

    /// A uniformly random ship template (empty when there is none).
    engine::Asset<engine::SceneTemplate> GetRandomBoatTemplate() const;

    static void Describe(engine::FieldList<References>& fields);

private:
    std::vector<engine::Asset<engine::SceneTemplate>> _boatTemplates;
};

}  // namespace game::MagnetShip
