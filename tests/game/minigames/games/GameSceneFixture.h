#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiQuery.h"
#include "game/app/MainSceneStart.h"
#include "game/minigames/Minigame.h"
#include "testsupport/TempFolder.h"

namespace game::testing {

/// One minigame scene of the content folder, opened on its own headless at 1920 x 1080 (one
/// canvas unit a pixel), with fresh data and preferences folders and a seeded random
/// sequence.
class GameScene : public ::testing::Test {
protected:
    GameScene() {
        engine::PlatformConfig config;
        config.dataDir = temp_ / "data";
        config.configDir = temp_ / "config";
        config.machineIdFiles.clear();
        world.Service<engine::Platform>().Configure(config);
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        auto& content = world.Service<engine::ContentPack>();
        RegisterContentTypes(content);
        content.SetRoot(DERMAGA_CONTENT_DIR);
        world.Scenes().AddSource(std::make_unique<engine::FileSceneSource>(content));
        engine::Random::InitState(21);
    }
    ~GameScene() override { engine::Time::SetTimeScale(1); }

    /// Loads the scene and steps until it has woken up; the run waits on its start panel.
    void Open(const std::string& scene) {
        auto load = world.Scenes().LoadSceneAsync(scene);
        runner.Step(2);
        ASSERT_TRUE(load->IsDone());
        ASSERT_TRUE(load->Error().empty()) << load->Error();
        run = world.FindObjectOfType<Minigame>();
        ASSERT_NE(run, nullptr);
    }

    /// Taps the start button and steps until the start panel has closed.
    void Start() {
        Tap("startButton");
        runner.StepSeconds(0.5f);
        ASSERT_FALSE(run->IsGameOver());
    }

    engine::SceneObject* Find(const std::string& name) {
        engine::SceneObject* found = engine::ui::UiQuery::Find(world, name);
        EXPECT_NE(found, nullptr) << "no object " << name;
        return found;
    }
    /// A finger on the object's middle, as a player's tap, then the frame it lands in.
    void Tap(const std::string& name) {
        engine::SceneObject* o = Find(name);
        ASSERT_NE(o, nullptr);
        engine::Status tapped = engine::ui::UiQuery::Tap(world, *o);
        ASSERT_TRUE(tapped) << name << ": " << tapped.Message();
        runner.Step();
    }
    std::string TextOf(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o ? engine::ui::UiQuery::TextOf(*o) : "";
    }

    dermaga::test::TempFolder temp_{"minigame"};
    engine::World world;
    engine::HeadlessRunner runner{world};
    Minigame* run = nullptr;
};

}  // namespace game::testing
