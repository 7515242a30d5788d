/*
 * Loads a small map scene written to a temporary folder and checks what the map offers when part
 * of it fails or has not started. The fixture links the content folder's models and templates
 * beside its own scenes folder and registers the content types; Load then writes one scene file,
 * points the content pack at the folder and loads the scene by name. One test loads a map with no
 * walkable floor, the other skips loading and queries a map component that is kept inactive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/HeadlessRunner.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/app/MainSceneStart.h"
#include "game/core/GameData.h"
#include "game/world/MapProperties.h"
#include "game/world/PlayerLoader.h"
#include "testsupport/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

/// A map scene of its own beside the content folder's models and templates.
class MapFileTest : public ::testing::Test {
protected:
    MapFileTest() {
        fs::create_directories(folder / "scenes");
        for (const char* kind : {"models", "templates"}) {
            fs::create_directory_symlink(fs::path(DERMAGA_CONTENT_DIR) / kind, folder / kind);
        }
        RegisterContentTypes(world.Service<engine::ContentPack>());
        GameData::Instance();
    }

    void Load(const std::string& name, const std::string& objects) {
        // The stream is a temporary, closed at the end of this statement, so the file is written
        // out before the scene is loaded.
        std::ofstream(folder / "scenes" / (name + ".scene.json"))
            << "{\"objects\": [" << objects << "]}";
        auto& content = world.Service<engine::ContentPack>();
        content.SetRoot(folder.Path());
        world.Scenes().AddSource(std::make_unique<engine::FileSceneSource>(content));
        world.Scenes().LoadSceneAsync(name);
        runner.Step(3);
    }

    // Declared first and so destroyed last: the folder outlives the world that loads from it, and
    // the world outlives the runner that refers to it.
    dermaga::test::TempFolder folder{"world-map"};
    engine::World world;
    engine::HeadlessRunner runner{world, 0.05f};
};

// A floor of 0.3 is too small to leave anything walkable. The map refers to spawn, a and b ahead
// of their entries, so references must be resolved once all objects exist.
constexpr const char* kMapWithoutFloor = R"(
  {"id": "map", "components": [
    {"type": "MapProperties", "fields": {"Waypoints": [
      {"Name": "Loop", "WaypointList": [{"ref": "a"}, {"ref": "b"}]}]}},
    {"type": "NavMeshSurface", "fields": {"useCache": false}},
    {"type": "PlayerLoader", "fields": {"playerSpawnLocation": {"ref": "spawn"},
                                        "playerTemplate": "PlayerAvatar"}}]},
  {"id": "floor", "components": [
    {"type": "NavMeshSource", "fields": {"size": [0.3, 0.1, 0.3]}}]},
  {"id": "spawn"}, {"id": "a", "transform": {"position": [1, 0, 0]}}, {"id": "b"})";

TEST_F(MapFileTest, AMapWhoseFloorLeavesNothingWalkableSaysSoAndStillRuns) {
    engine::LogCapture log;
    Load("Map-Broken", kMapWithoutFloor);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Navigation mesh of scene 'Map-Broken' couldn't be built"))
        << (log.Entries().empty() ? "" : log.Entries().back().text);
    // the map's other parts still work: routes without a world model, the avatar off the mesh
    MapProperties* map = MapProperties::Instance();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->WaypointDictionaryReady());
    ASSERT_NE(map->GetRouteAt("Loop"), nullptr);
    EXPECT_EQ(map->GetRouteAt("Loop")->WaypointList.size(), 2u);
    EXPECT_EQ(map->GetRouteAt("Nowhere"), nullptr);
    EXPECT_EQ(map->GetRouteByIndex(0)->Name, "Loop");
    EXPECT_EQ(map->GetRouteByIndex(1), nullptr);
    EXPECT_EQ(map->GetRouteAtRandom()->Name, "Loop");
    EXPECT_FALSE(map->MapTintChanged()) << "no world model: no tint";
    auto* loader = world.FindObjectOfType<PlayerLoader>();
    ASSERT_TRUE(loader && loader->player);
    EXPECT_FALSE(loader->player->GetComponent<engine::NavMeshAgent>()->IsOnNavMesh());
    // Nothing is expected of this tap except that the frames after it run without a crash.
    runner.Tap({640, 360});
    runner.Step(5);
}

TEST_F(MapFileTest, RoutesAskedForBeforeTheMapStartedAreEmptyAndLogged) {
    engine::SceneObject& o = engine::SceneObject::Create("Map");
    o.SetActive(false);
    auto& map = o.AddComponent<MapProperties>();
    engine::LogCapture log;
    // Before the map starts the answer is an empty route, not null, so a caller can read it; a
    // started map returns null for an unknown name.
    const WaypointData* route = map.GetRouteAt("Loop");
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(route->Name.empty());
    EXPECT_TRUE(route->WaypointList.empty());
    EXPECT_TRUE(map.GetRouteAtRandom()->WaypointList.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("[Map Properties] ERROR: DICTIONARY DATA NOT FULLY POPULATED YET!"));
}

}  // namespace
}  // namespace game
