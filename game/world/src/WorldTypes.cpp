// The world's designer fields and its component types for content files.
#include "game/world/WorldTypes.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "game/world/AppearanceSelector.h"
#include "game/world/CameraRig.h"
#include "game/world/DestinationTrigger.h"
#include "game/world/MapProperties.h"
#include "game/world/MovementController.h"
#include "game/world/ObjectPanner.h"
#include "game/world/PlayerLoader.h"
#include "game/world/WarpPortal.h"

namespace game {

// Binds content keys to members for the world's types and registers the component types under the
// names content files use. Each Describe adds one key per field, and a Range or Unit chained to
// Add applies to that field alone. Members that are set at run time, such as the portal's collider
// or the loader's avatar, have no key. RegisterWorldTypes makes the components known by name;
// WaypointData is described but not registered there. A key or name is a contract with existing
// content, so changing one means changing the content too.
void WaypointData::Describe(engine::FieldList<WaypointData>& fields) {
    fields.Add("Name", &WaypointData::Name);
    fields.Add("WaypointList", &WaypointData::WaypointList);
    fields.Add("IsRandom", &WaypointData::IsRandom);
}

void MapProperties::Describe(engine::FieldList<MapProperties>& fields) {
    using M = MapProperties;
    fields.Add("WorldModelMaterial", &M::WorldModelMaterial);
    fields.Add("DayMaterialColor", &M::DayMaterialColor);
    fields.Add("DuskMaterialColor", &M::DuskMaterialColor);
    fields.Add("Waypoints", &M::Waypoints);
}

// The two names serve different ends: WarpPortal::Confirm changes to the scene name, while the map
// name is shown to the player and saved as the last map. Nothing compares them, so they have to be
// kept in step by hand.
void WarpPortal::Describe(engine::FieldList<WarpPortal>& fields) {
    fields.Add("destinationSceneName", &WarpPortal::destinationSceneName);
    fields.Add("destinationMapName", &WarpPortal::destinationMapName);
}

void DestinationTrigger::Describe(engine::FieldList<DestinationTrigger>& fields) {
    fields.Add("NextAction", &DestinationTrigger::NextAction);
    fields.Add("DestinationPoints", &DestinationTrigger::DestinationPoints);
    fields.Add("MatchOrientation", &DestinationTrigger::MatchOrientation);
}

void AppearanceSelector::Describe(engine::FieldList<AppearanceSelector>& fields) {
    // Order matters in both lists. PlayerLoader takes entry 1 on the docks map and entry 0
    // elsewhere, and NPCManager numbers images through the male list and on into the female one:
    // with 3 male models the first female is "npc3", and adding a fourth male shifts her to
    // "npc4".
    fields.Add("modelObjectsMale", &AppearanceSelector::modelObjectsMale);
    fields.Add("modelObjectsFemale", &AppearanceSelector::modelObjectsFemale);
    fields.Add("IsPlayer", &AppearanceSelector::IsPlayer);
}

// The spawn location and the template are required: PlayerLoader::Start disables the component if
// either is missing. The container may stay empty.
void PlayerLoader::Describe(engine::FieldList<PlayerLoader>& fields) {
    fields.Add("playerSpawnLocation", &PlayerLoader::playerSpawnLocation);
    fields.Add("playerTemplate", &PlayerLoader::playerTemplate);
    fields.Add("playerContainer", &PlayerLoader::playerContainer);
}

void MovementController::Describe(engine::FieldList<MovementController>& fields) {
    using M = MovementController;
    fields.Add("ControlType", &M::ControlType);
    // For the avatar this is replaced when PlayerLoader::SetupPlayer finds the shown model's
    // animator, so a value from content lasts only until then.
    fields.Add("animator", &M::animator);
    fields.Add("NoMoveObjectTags", &M::NoMoveObjectTags);
    fields.Add("XBoundaries", &M::XBoundaries).Unit("world x, min and max");
    // Despite the key, these limits are on world z, the second ground axis; height has no limit
    // here.
    fields.Add("YBoundaries", &M::YBoundaries).Unit("world z, min and max");
    fields.Add("Waypoints", &M::Waypoints);
    fields.Add("WaypointPreset", &M::WaypointPreset);
    fields.Add("AllowMove", &M::AllowMove);
    // In seconds, so the upper end of 3600 is one hour.
    fields.Add("WaitDuration", &M::WaitDuration).Range(0, 3600).Unit("seconds");
}

void CameraRig::Describe(engine::FieldList<CameraRig>& fields) {
    using C = CameraRig;
    fields.Add("CameraObject", &C::CameraObject);
    fields.Add("ObjectTargetPoint", &C::ObjectTargetPoint);
    fields.Add("TouchTargetPoint", &C::TouchTargetPoint);
    fields.Add("AllowPanning", &C::AllowPanning);
    fields.Add("UseFlickPanning", &C::UseFlickPanning);
    fields.Add("SlowdownRatio", &C::SlowdownRatio).Range(0.1, 1).Unit("per second");
    fields.Add("PanSpeed", &C::PanSpeed).Range(1, 10);
    fields.Add("UseBoundary", &C::UseBoundary);
    // Top and bottom are measured along world z and left and right along world x, so the four
    // describe a rectangle on the ground.
    fields.Add("TopBoundary", &C::TopBoundary).Unit("world z");
    fields.Add("BottomBoundary", &C::BottomBoundary).Unit("world z");
    fields.Add("LeftBoundary", &C::LeftBoundary).Unit("world x");
    fields.Add("RightBoundary", &C::RightBoundary).Unit("world x");
    fields.Add("AllowZooming", &C::AllowZooming);
    // The two zoom speeds have different units, degrees against size, so a value that suits one
    // cannot simply be copied to the other.
    fields.Add("perspectiveZoomSpeed", &C::perspectiveZoomSpeed).Unit("degrees per pixel");
    fields.Add("orthoZoomSpeed", &C::orthoZoomSpeed).Unit("size per pixel");
    fields.Add("MaxZoomIn", &C::MaxZoomIn);
    fields.Add("MaxZoomOut", &C::MaxZoomOut);
    fields.Add("TouchRig", &C::TouchRig);
    // PlayerLoader::Start overwrites this with the avatar once it has been created, if a rig is
    // present.
    fields.Add("ObjectToFollow", &C::ObjectToFollow);
    fields.Add("Destination", &C::Destination);
}

void ObjectPanner::Describe(engine::FieldList<ObjectPanner>& fields) {
    using P = ObjectPanner;
    fields.Add("ObjectToPan", &P::ObjectToPan);
    fields.Add("cameraClass", &P::cameraClass);
    fields.Add("AllowPanning", &P::AllowPanning);
    fields.Add("UseFlickPanning", &P::UseFlickPanning);
    // The same range and unit as the camera rig's ratio, so values can be compared between the
    // two.
    fields.Add("SlowdownRatio", &P::SlowdownRatio).Range(0.1, 1).Unit("per second");
    fields.Add("Speed", &P::Speed);
    // When this is on, the four limits below go to std::clamp in ObjectPanner::Update, so left
    // must not exceed right, nor bottom exceed top.
    fields.Add("UseBoundary", &P::UseBoundary);
    fields.Add("TopBoundary", &P::TopBoundary);
    fields.Add("BottomBoundary", &P::BottomBoundary);
    fields.Add("LeftBoundary", &P::LeftBoundary);
    fields.Add("RightBoundary", &P::RightBoundary);
}

// Each string matches its class name. A component type added to this group needs a line here as
// well as its Describe, or content files cannot name it through this registration.
void RegisterWorldTypes(engine::ComponentRegistry& registry) {
    registry.Register<MapProperties>("MapProperties");
    registry.Register<WarpPortal>("WarpPortal");
    registry.Register<DestinationTrigger>("DestinationTrigger");
    registry.Register<AppearanceSelector>("AppearanceSelector");
    registry.Register<PlayerLoader>("PlayerLoader");
    registry.Register<MovementController>("MovementController");
    registry.Register<CameraRig>("CameraRig");
    registry.Register<ObjectPanner>("ObjectPanner");
}

}  // namespace game
