#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavContent.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "testsupport/TempFolder.h"

namespace nav_test {

using namespace engine;

/// A world whose content is a fresh folder: tests write scene and model files into it and
/// load them through the scene manager.
class NavTest : public ::testing::Test {
protected:
    NavTest() {
        pack.SetRoot(folder.Path());
        RegisterNavTypes(pack);
        world.Scenes().AddSource(std::make_unique<FileSceneSource>(pack));
        std::filesystem::create_directories(folder / "scenes");
        std::filesystem::create_directories(folder / "models");
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        std::ofstream(folder / relative) << text;
    }
    /// A scene file of these objects (JSON texts of the objects list).
    void WriteScene(const std::string& name, const std::vector<std::string>& objects) {
        std::string text = "{\"objects\": [";
        for (std::size_t i = 0; i < objects.size(); ++i) {
            text += (i ? ",\n" : "\n") + objects[i];
        }
        WriteFile("scenes/" + name + ".scene.json", text + "]}");
    }
    /// Loads a scene file and steps the frame that builds it; gives the load's error text.
    std::string Load(const std::string& name) {
        auto op = world.Scenes().LoadSceneAsync(name);
        world.Step(kFrame);
        return op->Error();
    }
    /// Steps frames until `done` holds or `seconds` have passed; true when it held.
    template <class Done>
    bool StepUntil(Done done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) {
                return true;
            }
            world.Step(kFrame);
        }
        return done();
    }
    void StepSeconds(float seconds) {
        StepUntil([] { return false; }, seconds);
    }
    NavMeshAgent* Agent(const std::string& name) {
        SceneObject* object = world.FindObject(name);
        return object ? object->GetComponent<NavMeshAgent>() : nullptr;
    }

    static constexpr float kFrame = 1.0f / 60;
    dermaga::test::TempFolder folder{"nav"};
    World world;
    ContentPack& pack = world.Service<ContentPack>();
    LogCapture log;
};

/// The map surface with fine cells, so distances in tests are close to the geometry;
/// `fields` and `settings` add to its fields and its settings (each starting with a comma).
inline std::string Surface(const std::string& fields = "", const std::string& settings = "") {
    return R"({"id": "map", "components": [{"type": "NavMeshSurface", "fields": {"settings":
        {"cellSize": 0.1, "cellHeight": 0.05)" +
           (settings.empty() ? R"(, "agentRadius": 0.3)" : settings) + "}" + fields + "}}]}";
}
/// A 20 m x 20 m walkable floor whose top is at y = 0.
inline std::string Floor() {
    return R"({"id": "floor", "transform": {"position": [0, -0.1, 0], "scale": [20, 0.2, 20]},
        "components": [{"type": "NavMeshSource"}]})";
}
inline std::string Box(const std::string& id, float x, float z, float sx, float sz) {
    return R"({"id": ")" + id + R"(", "transform": {"position": [)" + std::to_string(x) +
           ", 0.5, " + std::to_string(z) + "], \"scale\": [" + std::to_string(sx) + ", 1, " +
           std::to_string(sz) + R"(]}, "components": [{"type": "NavMeshSource",
        "fields": {"area": "OBSTACLE"}}]})";
}
inline std::string AgentObject(const std::string& id, float x, float z,
                               const std::string& fields = "") {
    return R"({"id": ")" + id + R"(", "transform": {"position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) + R"(]}, "components": [{"type": "NavMeshAgent",
        "fields": {"radius": 0.3)" +
           (fields.empty() ? "" : ", " + fields) + "}}]}";
}

}  // namespace nav_test
