/*
 * Drives the game manager through its start, map changes, the home map, the back key and the
 * return to the title. The SceneFlow fixture registers scenes built in code and wires in a loading
 * screen that journals its calls, plus a set of popups. The start is a coroutine that waits for a
 * ProgressManager, so tests set the preset and the save model first, start the game, then step
 * frames until gameStarted is set or the cover is gone. Results are read from the loaded scene
 * names, the save model, the HUD and the journal.
 */
#include "CoreTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/core/AudioManager.h"
#include "game/core/ButtonManager.h"
#include "game/core/ProgressManager.h"

namespace game {
namespace {

using testing::RecordingHud;
using testing::RecordingLoadingScreen;

/// The fixture scenes: a user-interface scene with the HUD, two maps and the splash scene.
std::unique_ptr<engine::CodeSceneSource> FixtureScenes() {
    // Each map's builder makes one distinctly named object, so a test can ask whether a scene's
    // contents are there and not only its name, as the map change does with OfficeDesk.
    auto scenes = std::make_unique<engine::CodeSceneSource>();
    scenes->Add("UIScene", [](engine::Scene&) {
        engine::SceneObject::Create("Hud").AddComponent<RecordingHud>();
    });
    scenes->Add("Map-Office", [](engine::Scene&) { engine::SceneObject::Create("OfficeDesk"); });
    scenes->Add("Map-Docks1", [](engine::Scene&) { engine::SceneObject::Create("DocksCrane"); });
    scenes->Add("Extra", [](engine::Scene&) { engine::SceneObject::Create("ExtraThing"); });
    scenes->Add("SplashScreen", [](engine::Scene&) { engine::SceneObject::Create("Splash"); });
    return scenes;
}

// Holds a manager that is configured but not yet started, so a test can still change the preset,
// the scene names or the save model before it calls StartGame.
class SceneFlow : public testing::CoreTest {
protected:
    SceneFlow() {
        world.Scenes().AddSource(FixtureScenes());
        // MainScene stays loaded through every map change, so it heads each expected list until
        // GoToTitle removes it.
        world.Scenes().CreateScene("MainScene");
        auto& services = engine::SceneObject::Create("Services");
        buttons = &services.AddComponent<ButtonManager>();
        loading = &services.AddComponent<RecordingLoadingScreen>();
        popups = testing::Popups::Create();
        // The fixture adds no GameManager itself; Instance() supplies it, on an object named
        // GameController as a later test checks.
        manager = &GameManager::Instance();
        manager->UIScene = "UIScene";
        manager->startingMap = "Map-Office";
        manager->homeMapName = "Map-Office";
        manager->UILoadingScreen = loading;
        // The scene names and the loading screen are set before this first frame, so the manager
        // never runs a frame without them.
        Step();
    }

    /// Starts the game with a progress manager present and steps until it has started.
    void StartGame() {
        // The coroutine is started before the ProgressManager is added, so each start also passes
        // through the waiting state.
        manager->StartRoutine(manager->StartGame("1234567", "Budi"));
        AddProgressManagerAndWait();
    }
    void AddProgressManagerAndWait() {
        engine::SceneObject::Create("Progress").AddComponent<ProgressManager>();
        // The bound of 100 turns a start that hangs into a failure. A fatal assertion leaves only
        // this helper, not the test that called it, and it needs the void return type.
        ASSERT_TRUE(runner.StepUntil([this] { return manager->gameStarted; }, 100));
    }
    /// The loaded scenes, without the one the fixture's first objects were made in.
    std::vector<std::string> LoadedScenes() {
        std::vector<std::string> names;
        // The engine's order is kept and the tests compare whole vectors, so they pin the order of
        // loading as well as the set of names.
        for (engine::Scene* scene : world.Scenes().LoadedScenes()) {
            if (scene->Name() != "Untitled") {
                names.push_back(scene->Name());
            }
        }
        return names;
    }
    RecordingHud* Hud() { return world.FindObjectOfType<RecordingHud>(); }

    ButtonManager* buttons = nullptr;
    RecordingLoadingScreen* loading = nullptr;
    testing::Popups popups{};
    GameManager* manager = nullptr;
};

TEST_F(SceneFlow, TheGameStartsOnceTheProgressManagerHasRegistered) {
    // The last three values are the ones checked below: true becomes UseDayLimit, 30 becomes
    // MaximumDayLimit and the final true becomes EnableNewGamePlus.
    manager->Preset =
        std::make_shared<GamePreset>(GamePreset{"main", "Dermaga", "", "", "", true, 30, true});
    manager->StartRoutine(manager->StartGame("1234567", "Budi"));
    // Five frames pass without a ProgressManager; the start must hold before it counts a play or
    // loads a scene.
    Step(5);
    EXPECT_EQ(Model().PlayCount, 0) << "waiting for the progress manager";
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainScene"}));

    // The day is set while the start is still waiting, so the weekday index has to be worked out
    // after the wait: 12 % 7 = 5.
    Model().CurrentDay = 12;
    AddProgressManagerAndWait();
    EXPECT_EQ(Model().PlayCount, 1);
    EXPECT_TRUE(Model().StartTimeRecord);
    EXPECT_TRUE(Model().UseDayLimit);
    EXPECT_EQ(Model().MaximumDayLimit, 30);
    EXPECT_TRUE(Model().EnableNewGamePlus);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainScene", "UIScene", "Map-Office"}));
    EXPECT_EQ(manager->GetCurrentMapName(), "Map-Office");
    EXPECT_EQ(Model().CurrentDayNameIndex, 5) << "day 12 modulo 7";
    EXPECT_TRUE(Model().statsDictionaryReady);
    // Two scenes are loaded and two Shows are recorded, followed by one Close for the whole start.
    // With no scenes to load, the journal holds the Close alone.
    EXPECT_EQ(loading->journal, (std::vector<std::string>{"Show(-1)", "Show(-1)", "Close"}));
    ASSERT_TRUE(Hud());
    EXPECT_EQ(manager->UIManager.Get(), Hud());
}

TEST_F(SceneFlow, ThePresetsDayLimitIsCopiedOnlyWhenItIsUsed) {
    // The limit is still 30 but its switch is false, so MaximumDayLimit must stay 0, while the
    // new-game-plus flag is copied regardless of that switch.
    manager->Preset =
        std::make_shared<GamePreset>(GamePreset{"main", "Dermaga", "", "", "", false, 30, true});
    StartGame();
    EXPECT_FALSE(Model().UseDayLimit);
    EXPECT_EQ(Model().MaximumDayLimit, 0);
    EXPECT_TRUE(Model().EnableNewGamePlus);
}

TEST_F(SceneFlow, ASavedLastMapIsWhereTheGameStarts) {
    // startingMap is still Map-Office, so ending up in Map-Docks1 shows that the saved map takes
    // precedence. The saved display name is separate from the scene name and is what the HUD
    // receives.
    Model().LastLoadedMap = "Map-Docks1";
    Model().LastLoadedMapName = "Dermaga";
    Model().CurrentDay = 7;
    StartGame();
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainScene", "UIScene", "Map-Docks1"}));
    EXPECT_EQ(manager->GetCurrentMapName(), "Map-Docks1");
    EXPECT_EQ(Hud()->locations, (std::vector<std::string>{"Dermaga"}));
    EXPECT_EQ(Model().CurrentDayNameIndex, 0) << "day 7 modulo 7";
}

TEST_F(SceneFlow, WithoutScenesToLoadTheStartStillFinishes) {
    // An empty name means there is nothing to load: the start skips both scenes, leaves the
    // current map name empty and still closes the cover.
    manager->UIScene.clear();
    manager->startingMap.clear();
    StartGame();
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainScene"}));
    EXPECT_EQ(manager->GetCurrentMapName(), "");
    EXPECT_EQ(loading->journal, (std::vector<std::string>{"Close"}));
}

TEST_F(SceneFlow, TheMusicStartsAndThePlayClockRunsOnceStarted) {
    auto& audioObject = engine::SceneObject::Create("Audio");
    auto& audio = audioObject.AddComponent<AudioManager>();
    // The source and the clip are in place before StartGame, because the start itself sets the
    // music playing.
    audio.bgmPlayer = &audioObject.AddComponent<engine::AudioSource>();
    audio.BGMClips = {std::make_shared<engine::AudioClip>(
        engine::AudioClip{.name = "Main", .path = {}, .seconds = 0})};
    StartGame();
    EXPECT_TRUE(audio.bgmPlayer->IsPlaying());
    EXPECT_EQ(audio.bgmPlayer->Clip()->name, "Main");
    // The baseline is read after the start, since frames have already passed by then. Ten steps of
    // 0.1 s make one second, and PlayDuration goes up by exactly 1.
    std::int64_t played = Model().PlayDuration;
    Step(10, 0.1f);
    EXPECT_EQ(Model().PlayDuration, played + 1);
}

TEST_F(SceneFlow, AMapChangeSwapsTheMapSavesAndClosesTheCover1point5sAfterTheLoad) {
    StartGame();
    // Drops the start's own Show and Close, so that the journal holds only what the map change
    // does.
    loading->journal.clear();
    double loadedAt = -1;
    // Notes the time at which the new map is loaded, because the 1.5 s are counted from there and
    // not from the request.
    world.Scenes().AddSceneLoadedListener([&loadedAt](engine::Scene& scene, auto) {
        if (scene.Name() == "Map-Docks1") {
            loadedAt = engine::Time::TimeSinceStart();
        }
    });
    manager->ChangeSceneAdditive("Map-Docks1", 2);
    // No frame has been stepped yet, so the cover goes up within the call itself, and the second
    // argument is passed on to Show.
    EXPECT_EQ(loading->journal, (std::vector<std::string>{"Show(2)"}));
    ASSERT_TRUE(runner.StepUntil([this] { return !loading->shown; }, 100));
    // The closing is noticed only at the end of a step, so up to 0.1 s of lateness is allowed,
    // plus a little for floating-point rounding.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - loadedAt, 1.5, 0.1 + 1e-6);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"MainScene", "UIScene", "Map-Docks1"}));
    EXPECT_EQ(world.FindObject("OfficeDesk"), nullptr);
    EXPECT_EQ(manager->GetCurrentMapName(), "Map-Docks1");
    EXPECT_EQ(Model().LastLoadedMap, "Map-Docks1");
    // Nothing in this test saves explicitly, so a load into a fresh model succeeds only if the
    // flow above wrote the save.
    GameData& restarted = FreshModel();
    EXPECT_TRUE(restarted.LoadFromDevice(true)) << "a binary save was written";
}

TEST_F(SceneFlow, LoadingBesideTheMapKeepsTheCurrentMapAndTheCover) {
    StartGame();
    manager->LoadSceneAdditive("Extra");
    Step(20);
    EXPECT_EQ(LoadedScenes(),
              (std::vector<std::string>{"MainScene", "UIScene", "Map-Office", "Extra"}));
    EXPECT_EQ(manager->GetCurrentMapName(), "Map-Office");
    EXPECT_TRUE(loading->shown) << "whoever loads beside closes the cover";
    EXPECT_TRUE(manager->CheckIsSceneLoaded("Extra"));
    // Scene names are matched by case.
    EXPECT_FALSE(manager->CheckIsSceneLoaded("extra"));
}

TEST_F(SceneFlow, TheHomeMapIsLoadedWhenItExistsAndNamedKantor) {
    StartGame();
    // Leaves the home map first, so that LoadHomeMap has a real change to make.
    manager->ChangeSceneAdditive("Map-Docks1");
    ASSERT_TRUE(runner.StepUntil([this] { return !loading->shown; }, 100));
    manager->LoadHomeMap();
    EXPECT_TRUE(manager->loadingHomeMap);
    // The HUD and the save model get the home map's display name at once, while loadingHomeMap
    // stays true until the load is over.
    EXPECT_EQ(Hud()->locations.back(), "Kantor");
    EXPECT_EQ(Model().LastLoadedMapName, "Kantor");
    ASSERT_TRUE(runner.StepUntil([this] { return !manager->loadingHomeMap; }, 100));
    EXPECT_EQ(manager->GetCurrentMapName(), "Map-Office");

    // A home map that no source offers is refused with a warning: the flag is not left set and the
    // current map stays.
    manager->homeMapName = "Map-Missing";
    engine::LogCapture log;
    manager->LoadHomeMap();
    EXPECT_FALSE(manager->loadingHomeMap);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Home Map is not found."));
    EXPECT_EQ(manager->GetCurrentMapName(), "Map-Office");
}

TEST_F(SceneFlow, TheManagerIsCreatedOnceAndALaterDuplicateDestroysItself) {
    EXPECT_EQ(&GameManager::Instance(), manager);
    EXPECT_EQ(manager->Owner().Name(), "GameController");
    // A Ref reads as false once its component is destroyed, so the duplicate can be checked
    // afterwards without following a dangling pointer. The Step gives it the frame in which it
    // removes itself.
    engine::Ref<GameManager> duplicate(
        &engine::SceneObject::Create("Another").AddComponent<GameManager>());
    Step();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(SceneFlow, TheBackKeyAsksWhetherToQuitOnEveryPress) {
    StartGame();
    // The second round shows that Cancel leaves the quit action registered; if it were popped, the
    // next press would open nothing.
    for (int press = 0; press < 2; ++press) {
        runner.PressKey(engine::Key::Escape);
        Step(5);
        EXPECT_TRUE(popups.confirm->IsShown()) << "press " << press;
        EXPECT_EQ(popups.confirmText->GetText(), "Apakah anda yakin ingin keluar aplikasi?");
        popups.confirm->Cancel();
        Step(5);
        EXPECT_FALSE(popups.confirm->IsShown());
    }
    EXPECT_FALSE(runner.QuitRequested());
    runner.PressKey(engine::Key::Escape);
    Step(5);
    popups.confirm->YesAction();
    EXPECT_TRUE(runner.QuitRequested());
}

TEST_F(SceneFlow, GoingToTheTitleEndsTheGameButKeepsTheSaveModel) {
    StartGame();
    // The address is compared after the change, which proves that the same model lives on and was
    // not replaced by an equal one.
    GameData* model = &Model();
    // The Ref is taken beforehand because the raw manager pointer must not be used once the game
    // has ended.
    engine::Ref<GameManager> ended(manager);
    manager->GoToTitle();
    Step();
    EXPECT_FALSE(ended);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"SplashScreen"}));
    EXPECT_EQ(&Model(), model);
    int ran = 0;
    buttons->RegisterBackAction([&ran] { ++ran; });
    // Passing false runs the top action and keeps it, while true runs it and pops it. The counter
    // therefore goes to 1, then 2, and the third call no longer reaches the action.
    buttons->ExecuteBackAction(false);
    buttons->ExecuteBackAction(true);
    buttons->ExecuteBackAction(false);
    EXPECT_EQ(ran, 2) << "the quit confirmation was emptied from the stack";
}

}  // namespace
}  // namespace game
