#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiQuery.h"
#include "game/app/MainSceneStart.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/MinigameManager.h"

namespace game::testing {

/// The real game headless, started as scripts/play starts it, with a minigame opened from the
/// office through the minigame manager; fresh data and preferences folders.
class MinigameTest : public ::testing::Test {
protected:
    MinigameTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dermaga-minigame-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        engine::PlatformConfig config;
        config.dataDir = root_ / "data";
        config.configDir = root_ / "config";
        config.machineIdFiles.clear();
        world.Service<engine::Platform>().Configure(config);
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        RegisterContentTypes(world.Service<engine::ContentPack>());
        GameData::Instance();
        engine::Random::InitState(7);
    }
    ~MinigameTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    /// Starts the game, opens minigame `id` and steps until its scene shows and the loading
    /// cover has gone.
    void Open(const std::string& id) {
        GameData::Instance().IsLoggedIn = true;
        StartMainScene(world, DERMAGA_CONTENT_DIR);
        auto started = runner.StepUntil(
            [] {
                GameManager* manager = engine::Singleton<GameManager>::Instance();
                return manager && manager->gameStarted && manager->MinigameManager;
            },
            400);
        ASSERT_TRUE(started) << started.Message();
        runner.StepSeconds(1);
        Manager().MinigameManager->LoadMinigame(id);
        auto opened = runner.StepUntil([this] { return Run() != nullptr; }, 400);
        ASSERT_TRUE(opened) << opened.Message();
        runner.StepSeconds(2);
    }

    GameManager& Manager() { return GameManager::Instance(); }
    GameData& Model() { return GameData::Instance(); }
    /// The minigame scene's run controller, or nullptr while none is loaded.
    Minigame* Run() {
        engine::SceneObject* root = engine::ui::UiQuery::Find(world, "Minigame");
        return root ? root->GetComponent<Minigame>() : nullptr;
    }
    engine::SceneObject* Find(const std::string& name) {
        engine::SceneObject* found = engine::ui::UiQuery::Find(world, name);
        EXPECT_NE(found, nullptr) << "no object " << name;
        return found;
    }
    std::string TextOf(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o ? engine::ui::UiQuery::TextOf(*o) : "";
    }
    bool Shown(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o && o->ActiveInHierarchy();
    }
    /// Taps the object's middle and steps the frame the tap takes effect in.
    void Tap(const std::string& name) {
        engine::SceneObject* o = Find(name);
        ASSERT_NE(o, nullptr);
        engine::Status tapped = engine::ui::UiQuery::Tap(world, *o);
        ASSERT_TRUE(tapped) << name << ": " << tapped.Message();
        runner.Step();
    }
    /// Taps "Mulai" and lets the start panel close.
    void StartRun() {
        Tap("startButton");
        runner.StepSeconds(0.5f);
        ASSERT_FALSE(Run()->IsGameOver());
    }

    engine::World world;
    engine::HeadlessRunner runner{world, 0.05f};

private:
    std::filesystem::path root_;
};

}  // namespace game::testing
