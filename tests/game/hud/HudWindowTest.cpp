// The HUD in a real window: known pixels of the user-interface scene over the office map, and
// pictures of each window to look at (in the build folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/desktop/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Png.h"
#include "engine/render/Window.h"
#include "game/app/MainSceneStart.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/hud/UIConfirmInteraction.h"
#include "game/hud/UIManager.h"
#include "game/hud/ZelUIManager.h"
#include "game/ui/UIGeneralController.h"
#include "testsupport/TempFolder.h"

namespace game {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// Screen pixels per reference unit: the layout is made for 1080 lines.
constexpr float kScale = kHeight / 1080.0f;

class HudWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto probe = engine::Window::Open({"probe", 16, 16, false, true});
        if (!probe) {
            GTEST_SKIP() << "skipped: no X server or OpenGL here (" << probe.Message() << ")";
        }
        engine::PlatformConfig config;
        config.dataDir = root_ / "data";
        config.configDir = root_ / "config";
        config.machineIdFiles.clear();
        world.Service<engine::Platform>().Configure(config);
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        engine::InstallInput(world);
        engine::SdlBackendOptions options;
        options.window = {"hud", kWidth, kHeight, true, true};
        backend = std::make_unique<engine::SdlBackend>(options);
        engine::Status opened = backend->Open(world);
        ASSERT_TRUE(opened) << opened.Message();
        backend->SetKeepFrames(true);
        RegisterContentTypes(world.Service<engine::ContentPack>());
        GameData::Instance().IsLoggedIn = true;
        StartMainScene(world, DERMAGA_CONTENT_DIR);
        for (int i = 0; i < 400 && !Started(); ++i) {
            Frame();
        }
        ASSERT_TRUE(Started());
        Frames(30);
    }
    void TearDown() override {
        if (backend) {
            backend->Close(world);
        }
    }

    static bool Started() {
        GameManager* manager = engine::Singleton<GameManager>::Instance();
        return manager && manager->gameStarted;
    }
    void Frame() {
        backend->PollEvents(world);
        world.Step(1.0f / 60);
        backend->Present(world);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    UIManager& Hud() { return *dynamic_cast<UIManager*>(GameManager::Instance().UIManager.Get()); }
    ZelUIManager& Shell() { return *Hud().SpecialUIManager; }

    /// The colour at a point given in reference units from the screen's top-left corner.
    const std::uint8_t* At(float x, float yFromTop) const {
        const engine::PixelImage& frame = backend->LastFrame();
        int px = static_cast<int>(x * kScale);
        int py = static_cast<int>(yFromTop * kScale);
        return frame.Pixel(px, py);
    }
    /// Saves the last frame as <test name><suffix>.png in the build folder.
    void Save(const std::string& suffix) {
        std::string path = std::string(DERMAGA_SCREENSHOT_DIR) + "/" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           suffix + ".png";
        engine::Status saved = engine::SavePng(backend->LastFrame(), path);
        EXPECT_TRUE(saved) << saved.Message();
    }

    engine::World world;
    std::unique_ptr<engine::SdlBackend> backend;

private:
    dermaga::test::TempFolder root_{"hudwin"};
};

TEST_F(HudWindow, TheHudStandsOverTheMapWhereItsLayoutPutsIt) {
    Save("");
    // The day chip at the top left: dark navy over the sky.
    const std::uint8_t* chip = At(200, 118);
    EXPECT_LT(chip[0], 70);
    EXPECT_LT(chip[1], 90);
    EXPECT_GT(chip[2], chip[0]);
    // The re-centre button at the lower right is teal beside its glyph.
    const std::uint8_t* recenter = At(1920 - 36 - 68 - 52, 1080 - 104);
    EXPECT_LT(recenter[0], 60);
    EXPECT_GT(recenter[1], 130);
    EXPECT_GT(recenter[2], 130);
    // The bottom tray's first tab is a white face.
    const std::uint8_t* tab = At(960 - 590 + 22 + 215, 1080 - 98);
    EXPECT_GT(tab[0], 230);
    EXPECT_GT(tab[1], 230);
    EXPECT_GT(tab[2], 230);
    // Above the tray, the office map shows (green ground, not the clear colour).
    const std::uint8_t* ground = At(300, 900);
    EXPECT_GT(ground[1], ground[0]);
    EXPECT_GT(ground[1], ground[2]);

    // The longest day, clock and coin texts still fit their chips.
    GameData::Instance().CurrentDay = 30;
    GameData::Instance().CurrentEnergy = 545;
    GameData::Instance().Coins = 125000;
    Hud().UpdateStatusDisplay();
    Frames(2);
    Save("-longest");
}

TEST_F(HudWindow, EachWindowCanBeLookedAt) {
    Shell().TogglePirlaPanel();
    Frames(40);
    Save("-status");
    // An open tab turns teal.
    const std::uint8_t* tab = At(960 - 590 + 22 + 215, 1080 - 98);
    EXPECT_LT(tab[0], 60);
    EXPECT_GT(tab[2], 130);
    Shell().ToggleSettingPanel();
    Frames(40);
    Save("-settings");
    Shell().ToggleTransportPanel();
    Frames(40);
    Save("-trip");
    Shell().ToggleTransportPanel();
    Frames(40);
    Shell().ToggleTutorial();
    Frames(40);
    Save("-tutorial");
    Shell().ToggleTutorial();
    Frames(40);
    Shell().ToggleVisMis();
    Frames(40);
    Save("-vision");
    Shell().ToggleVisMis();
    Frames(40);
    Hud().ShowConfirmInteraction("hud_preview_office", "Bu Sari",
                                 "Resepsionis kantor pusat. Ia tahu siapa saja yang bekerja "
                                 "di gedung ini.",
                                 nullptr, nullptr);
    Frames(30);
    Save("-interaction");
    Hud()._UIConfirm->Close();
    Frames(30);
    GameData::Instance().CoinObtained = 120;
    GameData::Instance().IntimacyObtained = 4;
    GameData::Instance().AnsweredQuestion = 14;
    Hud().OpenDayReport();
    Frames(30);
    Save("-report");
    UIGeneralController::GetUIPopup()->Show(
        "Anda telah sampai pada hari ke 30. \n Terimakasih telah bermain.", nullptr);
    Frames(30);
    Save("-popup");
    GameManager::Instance().ToggleLoadingScreen(true, 0);
    Frames(2);
    Save("-cover-week");
}

}  // namespace
}  // namespace game
