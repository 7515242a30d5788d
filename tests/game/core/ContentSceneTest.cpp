/*
 * Loads the game's main scene and maps from fixture content files instead of building them in
 * code, and checks that the designer fields arrive in the managers. The fixture registers the
 * component types, adds the file scene source and loads MainScene, so each test begins with the
 * managers in place. From there the tests start a game, look up assets by name, or switch the pack
 * to broken content.
 */
#include "CoreTestSupport.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/ContentPack.h"
#include "engine/ui/UiContent.h"
#include "game/core/AssetManager.h"
#include "game/core/AudioManager.h"
#include "game/core/CoreTypes.h"
#include "game/core/ProgressManager.h"

namespace game {
namespace {

/// The game flow built from scene files: the main scene sets every manager's designer fields.
class ContentScenes : public testing::CoreTest {
protected:
    ContentScenes() {
        auto& pack = world.Service<engine::ContentPack>();
        pack.SetRoot(std::string(DERMAGA_TEST_DIR) + "/fixtures/content");
        // The types are registered before the load below because scene files name their
        // components, and a name has to be known when its file is read.
        engine::ui::RegisterUiTypes(pack.Components());
        engine::RegisterAudioTypes(pack.Components());
        RegisterCoreTypes(pack);
        pack.Components().Register<testing::RecordingHud>("RecordingHud");
        pack.Components().Register<testing::RecordingLoadingScreen>("RecordingLoadingScreen");
        world.Scenes().AddSource(std::make_unique<engine::FileSceneSource>(pack));
        auto load = world.Scenes().LoadSceneAsync("MainScene");
        // One frame has to be enough to finish the asynchronous load, as the error is read
        // straight after it.
        Step();
        // GoogleTest's ASSERT macros return from the function, which a constructor doesn't allow,
        // so this uses EXPECT.
        EXPECT_TRUE(load->Error().empty()) << load->Error();
    }
};

TEST_F(ContentScenes, TheMainSceneFileStartsTheGameOnItsMaps) {
    GameManager& manager = GameManager::Instance();
    EXPECT_EQ(manager.Owner().Name(), "GameController") << "the scene's manager registered";
    ASSERT_TRUE(manager.Preset);
    EXPECT_EQ(manager.Preset->GameName, "Dermaga");
    ASSERT_TRUE(manager.UILoadingScreen);
    ProgressManager* progress = world.FindObjectOfType<ProgressManager>();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->MaxEnergyPerDay, 420);

    // StartGame runs as a routine over several frames, so the runner steps the world until
    // gameStarted is set or its limit of 100 is reached.
    manager.StartRoutine(manager.StartGame("1234567", "Budi"));
    ASSERT_TRUE(runner.StepUntil([&manager] { return manager.gameStarted; }, 100));
    EXPECT_EQ(manager.GetCurrentMapName(), "Map-Office");
    EXPECT_TRUE(manager.CheckIsSceneLoaded("UIScene"));
    // Finding an object that belongs to the map shows that its contents were built, beyond the
    // map's name being set.
    EXPECT_NE(world.FindObject("OfficeDesk"), nullptr);
    EXPECT_TRUE(manager.UIManager);
    EXPECT_EQ(Model().MaximumDayLimit, 30);

    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->bgmPlayer->IsPlaying());
    EXPECT_EQ(audio->bgmPlayer->Clip()->name, "theme");
    EXPECT_TRUE(audio->bgmPlayer->Loop());
}

TEST_F(ContentScenes, TheAssetRegistryFindsScriptsAndSpritesByExactName) {
    AssetManager* assets = GameManager::Instance().AssetManager.Get();
    ASSERT_TRUE(assets) << "registered with the game manager when it became active";
    ASSERT_TRUE(assets->GetScriptJSON("Receptionist_Day1"));
    EXPECT_NE(assets->GetScriptJSON("Receptionist_Day1")->text.find("Selamat pagi"),
              std::string::npos);
    ASSERT_TRUE(assets->GetSprite("avatar_female"));
    EXPECT_EQ(assets->GetSprite("avatar_female")->width, 2);

    engine::LogCapture log;
    EXPECT_FALSE(assets->GetSprite("avatar_male"));
    // This differs from the name found above only in the case of its letters, so it shows that the
    // lookup is case-sensitive.
    EXPECT_FALSE(assets->GetScriptJSON("receptionist_day1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[Asset Manager] sprite \"avatar_male\" cannot be found."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[Asset Manager] story \"receptionist_day1\" cannot be found."));
}

TEST_F(ContentScenes, APresetWithAnUnknownFieldFailsNamingTheFile) {
    auto& pack = world.Service<engine::ContentPack>();
    // The main scene was already loaded from the good folder, so changing the root affects only
    // the preset requested next.
    pack.SetRoot(std::string(DERMAGA_TEST_DIR) + "/fixtures/broken-content");
    auto preset = pack.Assets().Get<GamePreset>("Typo");
    ASSERT_FALSE(preset);
    EXPECT_NE(preset.Message().find("Typo.preset.json"), std::string::npos) << preset.Message();
    // The message must quote the misspelt field as well as the file, so that a designer can find
    // the typo.
    EXPECT_NE(preset.Message().find("UseDayLimt"), std::string::npos) << preset.Message();
}

}  // namespace
}  // namespace game
