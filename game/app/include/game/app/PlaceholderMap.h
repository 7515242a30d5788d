#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// Stands in for a map scene until the maps are built: a camera over a ground plane with a
/// few blocks (buildings, or containers by the water when `byTheWater`), made as children of
/// its object so that unloading the map takes them along.
class PlaceholderMap : public engine::Component {
public:
    engine::Color groundColor{0.55f, 0.72f, 0.5f, 1};
    engine::Color blockColor{0.85f, 0.87f, 0.9f, 1};
    /// Docks: water in front and stacked containers instead of buildings.
    bool byTheWater = false;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<PlaceholderMap>& fields);

protected:
    void Awake() override;
};

/// Lets content files use PlaceholderMap.
void RegisterPlaceholderMap(engine::ComponentRegistry& registry);

}  // namespace game
