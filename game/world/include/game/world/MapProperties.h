#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/world/WaypointData.h"

namespace engine {
template <class T>
class FieldList;
class MeshRenderer;
}  // namespace engine

namespace game {

/// The map's registry of named routes and the owner of its day-to-dusk tint: past 420
/// minutes of the working day the world model turns to the dusk colour. One per map scene;
/// a newer one replaces (destroys) the registered one.
class MapProperties : public engine::Component {
public:
    /// Minutes used from which the dusk colour shows (15:00).
    static constexpr int kDuskMinutes = 420;
    /// Seconds of the tween to the dusk colour.
    static constexpr float kDuskTweenSeconds = 10;

    /// The map's world model: every part drawn under this object is tinted. A tint of grey
    /// (128, 128, 128) shows the parts' own colours; brighter channels warm them. May be absent.
    engine::Ref<engine::SceneObject> WorldModelMaterial;
    engine::Color DayMaterialColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    engine::Color DuskMaterialColor{1, 203 / 255.0f, 93 / 255.0f, 1};
    std::vector<WaypointData> Waypoints;
    std::map<std::string, WaypointData> WaypointsDict;

    static void Describe(engine::FieldList<MapProperties>& fields);

    /// The registered map, or nullptr between maps.
    static MapProperties* Instance();
    bool WaypointDictionaryReady() const { return waypointDictionaryReady_; }

    /// The route of that name; an empty route (logged) before the index is ready; nullptr
    /// when no route has that name.
    const WaypointData* GetRouteAt(const std::string& routeName);
    /// A route picked uniformly; an empty route (logged) before the index is ready.
    const WaypointData* GetRouteAtRandom();
    /// The route at that position of Waypoints, or nullptr.
    const WaypointData* GetRouteByIndex(int index) const;

    /// The tint the world model shows now.
    engine::Color CurrentTint() const { return tint_; }
    /// The dusk colour has been applied (or its tween started) on this map.
    bool MapTintChanged() const { return mapTintChanged; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CollectParts();
    void ApplyTint(engine::Color tint);
    static bool PastDusk();
    const WaypointData* NotReady();

    std::vector<std::string> _keyList;
    bool mapTintChanged = false;
    bool waypointDictionaryReady_ = false;
    WaypointData empty_;
    struct Part {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color color;
    };
    std::vector<Part> parts_;
    engine::Color tint_ = DayMaterialColor;
    engine::Tween duskTween_;
};

}  // namespace game
