// The map's route index and its dusk tint.
#include "game/world/MapProperties.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameData.h"

namespace game {

// Serves the map's routes by name, index or random pick, and recolours the world model when dusk
// is reached. Start fills the dictionary and raises waypointDictionaryReady_, which callers of the
// name and random lookups have to wait for; the index lookup reads Waypoints directly. Tints are
// computed from the colours recorded in parts_, and mapTintChanged keeps Update from starting the
// dusk fade twice.
MapProperties* MapProperties::Instance() {
    return engine::Singleton<MapProperties>::Instance();
}

void MapProperties::Awake() {
    if (MapProperties* other = Instance(); other && other != this) {
        engine::Destroy(other);
    }
    engine::Singleton<MapProperties>::RegisterReplacing(*this);
    WaypointsDict.clear();
    waypointDictionaryReady_ = false;
}

void MapProperties::OnDestroy() {
    engine::Singleton<MapProperties>::Unregister(*this);
}

void MapProperties::Start() {
    for (const WaypointData& route : Waypoints) {
        // If two routes share a name, the later one replaces the earlier here, while _keyList
        // holds the name twice and so gives it two entries in the random pick.
        WaypointsDict[route.Name] = route;
        _keyList.push_back(route.Name);
    }
    mapTintChanged = false;
    // Raised before the material check, so a map without a WorldModelMaterial still serves its
    // routes.
    waypointDictionaryReady_ = true;
    if (!WorldModelMaterial) {
        return;
    }
    // The colours have to be recorded before the first tint, because ApplyTint overwrites the
    // materials they are read from.
    CollectParts();
    ApplyTint(DayMaterialColor);
    if (PastDusk()) {
        ApplyTint(DuskMaterialColor);
        mapTintChanged = true;
    }
}

void MapProperties::Update() {
    if (!WorldModelMaterial || mapTintChanged || !PastDusk()) {
        return;
    }
    duskTween_ = engine::Tween::To<engine::Color>(
        *this, [this] { return tint_; }, [this](engine::Color c) { ApplyTint(c); },
        DuskMaterialColor, kDuskTweenSeconds);
    mapTintChanged = true;
}

bool MapProperties::PastDusk() {
    return GameData::Instance().CurrentEnergy >= kDuskMinutes;
}

void MapProperties::CollectParts() {
    parts_.clear();
    for (engine::MeshRenderer* r :
         WorldModelMaterial->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        parts_.push_back({r, r->GetMaterial().color});
    }
}

void MapProperties::ApplyTint(engine::Color tint) {
    tint_ = tint;
    // Grey is the neutral tint, as for the world shader of the maps: twice the channel.
    for (Part& part : parts_) {
        if (part.renderer) {
            // Starting from the recorded colour keeps repeated calls during the fade from
            // compounding. A channel of 0.8 stays 0.8 under a tint of 0.5 (0.8 * 0.5 * 2) and
            // drops to 0.4 under 0.25.
            part.renderer->GetMaterial().color = {part.color.r * tint.r * 2,
                                                  part.color.g * tint.g * 2,
                                                  part.color.b * tint.b * 2, part.color.a};
        }
    }
}

// A caller that asks too early gets a pointer to a blank route, not null; null from the lookups
// means there is no such route.
const WaypointData* MapProperties::NotReady() {
    engine::Log::Error("[Map Properties] ERROR: DICTIONARY DATA NOT FULLY POPULATED YET!");
    empty_ = WaypointData{};
    return &empty_;
}

const WaypointData* MapProperties::GetRouteAt(const std::string& routeName) {
    if (!waypointDictionaryReady_) {
        return NotReady();
    }
    auto it = WaypointsDict.find(routeName);
    return it == WaypointsDict.end() ? nullptr : &it->second;
}

const WaypointData* MapProperties::GetRouteAtRandom() {
    if (!waypointDictionaryReady_) {
        return NotReady();
    }
    if (_keyList.empty()) {
        return nullptr;
    }
    int pick = engine::Random::Range(0, static_cast<int>(_keyList.size()));
    return &WaypointsDict[_keyList[static_cast<std::size_t>(pick)]];
}

const WaypointData* MapProperties::GetRouteByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(Waypoints.size())) {
        return nullptr;
    }
    return &Waypoints[static_cast<std::size_t>(index)];
}

}  // namespace game
