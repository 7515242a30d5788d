/*
 * Checks what the minigames have in common: opening in place of the map, the start, pause and
 * game-over panels, the countdown, the coins earned and the way back to the map. Each fixture test
 * opens a minigame through the manager and, where it needs a run, starts it with the button;
 * scores are set directly instead of being played for. Time passes when the runner steps, so the
 * exact seconds stepped decide what the clock shows.
 */
#include <string>

#include "MinigameFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/Key.h"
#include "game/core/BaseUIManager.h"

namespace game {
namespace {

using testing::MinigameTest;

// The cases sit on both sides of each boundary. A score of 399 lies in the first block, 100 to
// 399, and gives 10; 400 starts the second block and gives 20. Below 100, negative scores
// included, the result is 0.
TEST(ScoreToCoin, TenCoinsPerStartedBlockOfThreeHundredFromOneHundredPoints) {
    struct Case {
        int score;
        int coins;
    };
    for (const Case& c :
         {Case{0, 0}, Case{99, 0}, Case{100, 10}, Case{399, 10}, Case{400, 20}, Case{699, 20},
          Case{700, 30}, Case{999, 30}, Case{1000, 40}, Case{1299, 40}, Case{-500, 0}}) {
        EXPECT_EQ(Minigame::ScoreToCoin(c.score), c.coins) << c.score;
    }
}

TEST_F(MinigameTest, TheSceneOpensInPlaceOfTheMapOnItsStartPanel) {
    Open("Minigame_ZEL_5");
    EXPECT_EQ(Manager().GetCurrentMapName(), "Minigame_ZEL_5");
    EXPECT_FALSE(Manager().CheckIsSceneLoaded("Map-Office"));
    // The manager remembers the map it replaced, and the exit uses this to return there.
    EXPECT_EQ(Manager().MinigameManager->LastLoadedMap, "Map-Office");
    EXPECT_FALSE(Manager().UIManager->Owner().ActiveSelf()) << "the HUD hides";
    EXPECT_TRUE(Run()->IsGameOver());
    EXPECT_TRUE(Shown("startPanel"));
    EXPECT_FALSE(Shown("pausePanel"));
    EXPECT_FALSE(Shown("gameOverPanel"));
}

TEST_F(MinigameTest, AnUnknownIdLeavesTheMap) {
    Open("Minigame_ZEL_5");
    Manager().MinigameManager->LoadMinigame("Minigame_ZEL_99");
    // There is no event to wait for, so two seconds are run to give a wrongly started load the
    // time to show.
    runner.StepSeconds(2);
    EXPECT_EQ(Manager().GetCurrentMapName(), "Minigame_ZEL_5");
}

TEST_F(MinigameTest, TheTutorialPagesWrapBothWays) {
    Open("Minigame_ZEL_5");
    auto page = [this] { return Run()->_curTutIndex; };
    EXPECT_EQ(page(), 0);
    Tap("tutorialNext");
    Tap("tutorialNext");
    EXPECT_EQ(page(), 2);
    Tap("tutorialNext");
    EXPECT_EQ(page(), 0) << "from the last page to the first";
    Tap("tutorialPrev");
    EXPECT_EQ(page(), 2) << "from the first page to the last";
}

TEST_F(MinigameTest, TheClockStepsWholeSecondsAndEndsTheRunAtZero) {
    Open("Minigame_ZEL_5");
    Minigame& run = *Run();
    StartRun();
    const int duration = run.GameDuration;
    // Half a second into the run the clock still shows the full duration.
    EXPECT_EQ(run.CountDown, duration);
    EXPECT_EQ(TextOf("timeValue"), std::to_string(duration));
    runner.StepSeconds(0.6f);
    EXPECT_EQ(run.CountDown, duration - 1);
    runner.StepSeconds(1);
    EXPECT_EQ(run.CountDown, duration - 2);
    EXPECT_EQ(TextOf("timeValue"), std::to_string(duration - 2));
    // StartRun already used 0.5 s, and 1.6 s were stepped since, which makes 2.1 s. This step
    // brings the total to the duration less 0.4 s, where the clock shows 1; the next 0.6 s carry
    // it past the end.
    runner.StepSeconds(static_cast<float>(duration) - 2.5f);
    EXPECT_FALSE(run.IsGameOver()) << "one second is left";
    runner.StepSeconds(0.6f);
    EXPECT_TRUE(run.IsGameOver());
    EXPECT_EQ(run.CountDown, 0);
    runner.StepSeconds(0.5f);
    EXPECT_TRUE(Shown("gameOverPanel"));
    EXPECT_EQ(TextOf("finalScore"), "0");
    EXPECT_EQ(TextOf("finalCoins"), "+0");
}

TEST_F(MinigameTest, EscapePausesAndResumesWithCallbacksOnlyDuringARun) {
    Open("Minigame_ZEL_5");
    Minigame& run = *Run();
    int paused = 0, resumed = 0;
    // The callbacks are set before the first pause, so the silent toggling before a run is counted
    // too and has to leave both at 0.
    run.OnPaused = [&paused] { ++paused; };
    run.OnResume = [&resumed] { ++resumed; };

    // Before the first run the pause panel toggles silently.
    runner.PressKey(engine::Key::Escape);
    runner.StepSeconds(0.5f);
    EXPECT_TRUE(run.IsPaused());
    EXPECT_TRUE(Shown("pausePanel"));
    runner.PressKey(engine::Key::Escape);
    runner.StepSeconds(0.5f);
    EXPECT_FALSE(run.IsPaused());
    EXPECT_FALSE(Shown("pausePanel"));
    EXPECT_EQ(paused + resumed, 0);

    StartRun();
    runner.PressKey(engine::Key::Escape);
    int frozen = run.CountDown;
    runner.StepSeconds(3);
    EXPECT_EQ(run.CountDown, frozen) << "the clock stops while paused";
    EXPECT_TRUE(Shown("pausePanel"));
    EXPECT_EQ(paused, 1);
    EXPECT_FALSE(Shown("popupConfirmText"))
        << "Escape in a minigame pauses; it does not ask whether to quit";

    Tap("resumeButton");
    EXPECT_FALSE(run.IsPaused());
    EXPECT_EQ(resumed, 1);
    // More than a whole second, so the clock loses at least one whatever fraction had passed
    // before the pause.
    runner.StepSeconds(1.2f);
    EXPECT_LT(run.CountDown, frozen) << "the clock runs again";

    Tap("pauseButton");
    EXPECT_TRUE(run.IsPaused());
    EXPECT_EQ(paused, 2);
}

TEST_F(MinigameTest, ReduceTimePastZeroEndsTheRunAtTheNextWholeSecond) {
    Open("Minigame_ZEL_5");
    Minigame& run = *Run();
    StartRun();
    // Takes 50 seconds more than there are: the clock stops at 0 instead of going negative, and
    // the end of the run is left to the next tick.
    run.ReduceTime(run.GameDuration + 50);
    EXPECT_EQ(run.CountDown, 0);
    EXPECT_EQ(TextOf("timeValue"), "0");
    EXPECT_FALSE(run.IsGameOver()) << "not at once";
    runner.StepSeconds(1.1f);
    EXPECT_TRUE(run.IsGameOver());
}

TEST_F(MinigameTest, GameOverCreditsTheCoinsOfTheScoreAndRetryCreditsAgain) {
    Open("Minigame_ZEL_5");
    Minigame& run = *Run();
    // The bonus comes on top of the score's coins: 420 points give 20, and 20 + 5 is 25. After the
    // retry, 100 points give 10, and 10 + 5 is 15.
    run.bonusCoin = 5;
    const int coinsBefore = Model().Coins;
    const int obtainedBefore = Model().CoinObtained;
    StartRun();
    run.score = 420;
    run.GameOver();
    runner.StepSeconds(0.5f);
    EXPECT_EQ(TextOf("finalScore"), "420");
    EXPECT_EQ(TextOf("finalCoins"), "+25");
    EXPECT_EQ(Model().Coins, coinsBefore + 25);
    EXPECT_EQ(Model().CoinObtained, obtainedBefore + 25);

    Tap("retryButton");
    runner.StepSeconds(0.5f);
    EXPECT_FALSE(run.IsGameOver());
    EXPECT_FALSE(Shown("gameOverPanel"));
    EXPECT_EQ(run.score, 0);
    EXPECT_EQ(run.combo, 0);
    EXPECT_EQ(run.CountDown, run.GameDuration);
    run.score = 100;
    run.GameOver();
    // Checked without a step in between, so the coins are credited within GameOver itself and not
    // when the panel opens.
    EXPECT_EQ(Model().Coins, coinsBefore + 25 + 15) << "each run's reward is credited";
}

TEST_F(MinigameTest, ExitBringsTheMapAndTheHudBackWithTheNewCoins) {
    Open("Minigame_ZEL_5");
    Minigame& run = *Run();
    StartRun();
    run.score = 1000;
    run.GameOver();
    runner.StepSeconds(0.5f);
    Tap("exitButton");
    auto back = runner.StepUntil(
        [this] {
            return Manager().CheckIsSceneLoaded("Map-Office") &&
                   !Manager().CheckIsSceneLoaded("Minigame_ZEL_5");
        },
        200);
    ASSERT_TRUE(back) << back.Message();
    runner.StepSeconds(2);
    EXPECT_EQ(Manager().GetCurrentMapName(), "Map-Office");
    EXPECT_EQ(Model().LastLoadedMap, "Map-Office");
    EXPECT_TRUE(Manager().UIManager->Owner().ActiveSelf());
    EXPECT_EQ(TextOf("coinValue"), std::to_string(Model().Coins));
    // 1000 points lie in the fourth block, which starts at 1000, and give 40 coins on top of the 0
    // the game began with.
    EXPECT_EQ(Model().Coins, 40);
}

TEST_F(MinigameTest, ASaveWrittenInsideAMinigameStartsOnTheHomeMap) {
    // Set before the game starts, as a save made during a minigame would have it. The manager must
    // not take a minigame for the map to return to, so it falls back to the office.
    Model().LastLoadedMap = "Minigame_ZEL_5";
    Open("Minigame_ZEL_1");
    EXPECT_EQ(Manager().MinigameManager->LastLoadedMap, "Map-Office");
    EXPECT_FALSE(Manager().CheckIsSceneLoaded("Minigame_ZEL_5"));
}

TEST_F(MinigameTest, QuittingFromThePausePanelGivesNoCoins) {
    Open("Minigame_ZEL_5");
    StartRun();
    // Worth 30 coins had the run ended normally, so a reward paid on quitting would show in the
    // balance.
    Run()->score = 900;
    Tap("pauseButton");
    runner.StepSeconds(0.5f);
    Tap("quitButton");
    auto back =
        runner.StepUntil([this] { return Manager().CheckIsSceneLoaded("Map-Office"); }, 200);
    ASSERT_TRUE(back) << back.Message();
    EXPECT_EQ(Model().Coins, 0);
}

}  // namespace
}  // namespace game
