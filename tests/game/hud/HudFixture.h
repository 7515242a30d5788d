#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiQuery.h"
#include "game/app/MainSceneStart.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/hud/UIManager.h"
#include "testsupport/TempFolder.h"

namespace game::testing {

/// The real game headless: the content folder's main scene, its user-interface scene and the
/// office map, started as scripts/play starts them, with fresh data and preferences folders.
class HudTest : public ::testing::Test {
protected:
    HudTest() {
        engine::PlatformConfig config;
        config.dataDir = root_ / "data";
        config.configDir = root_ / "config";
        config.machineIdFiles.clear();
        world.Service<engine::Platform>().Configure(config);
        // Passers-by and other random choices come out the same on every run.
        world.Rng().seed(kSeed);
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        RegisterContentTypes(world.Service<engine::ContentPack>());
        GameData::Instance();
    }

    /// Starts the game (a returning player unless told) from a content folder and steps until
    /// it has started and the start-up animations are over.
    void StartGame(bool returningPlayer = true,
                   const std::filesystem::path& content = DERMAGA_CONTENT_DIR) {
        Model().IsLoggedIn = returningPlayer;
        StartMainScene(world, content);
        // Instance() would make a manager of its own before the main scene's has woken up.
        auto started = runner.StepUntil(
            [] {
                GameManager* manager = engine::Singleton<GameManager>::Instance();
                return manager && manager->gameStarted;
            },
            200);
        ASSERT_TRUE(started) << started.Message();
        runner.StepSeconds(1);
    }

    GameData& Model() { return GameData::Instance(); }
    GameManager& Manager() { return GameManager::Instance(); }
    UIManager& Hud() { return *dynamic_cast<UIManager*>(Manager().UIManager.Get()); }
    ProgressManager& Progress() { return *Manager().ProgressManager; }

    /// The user-interface object of that name (a failure when there is none).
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
    /// The value of the slider on that object.
    float BarValue(const std::string& name) {
        engine::SceneObject* o = Find(name);
        auto* slider = o ? o->GetComponent<engine::ui::Slider>() : nullptr;
        return slider ? slider->Value() : -1;
    }
    /// The name of the sprite an object's image shows ("" for none).
    std::string SpriteOf(const std::string& name) {
        engine::SceneObject* o = Find(name);
        auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "";
    }

    static constexpr std::uint32_t kSeed = 7;
    engine::World world;
    engine::HeadlessRunner runner{world, 0.05f};

private:
    dermaga::test::TempFolder root_{"hud"};
};

}  // namespace game::testing
