/*
 * Plays the totem-stacking minigame in its scene and checks the dealt targets, the tapping, the
 * scoring with its combo and the end of a run. SetUp opens the scene and starts a run; the tests
 * then write their own targets into requiredAmount and tap the column buttons, which the game
 * counts in tappedAmount. Results are read from the run's score and combo, from allowTap and from
 * objects on the screen. Targets have to be written after a deal, because GenerateProblem writes
 * the same array.
 */
#include <array>
#include <string>

#include "MinigameFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/minigames/totem/TotemStackGame.h"

namespace game {
namespace {

class TotemStackTest : public testing::MinigameTest {
protected:
    void SetUp() override {
        Open("Minigame_ZEL_5");
        totem = Find("Minigame")->GetComponent<TotemStackGame>();
        ASSERT_NE(totem, nullptr);
        StartRun();
    }
    /// Deals a problem with these targets, as GenerateProblem would.
    void Deal(std::array<int, 3> targets) {
        // The deal runs first because it fills requiredAmount itself; in the other order the
        // chosen targets would be lost.
        totem->GenerateProblem();
        totem->requiredAmount = targets;
    }
    /// Taps column c's button `times` times through the screen.
    void TapColumn(int c, int times) {
        for (int i = 0; i < times; ++i) {
            Tap("columnButton" + std::to_string(c));
        }
    }
    // A slot counts as stacked only with a sprite at full opacity. Columns and levels both count
    // from zero, so the fifth piece of the last column is slot2_4.
    bool SlotStacked(int c, int level) {
        auto* image = Find("slot" + std::to_string(c) + "_" + std::to_string(level))
                          ->GetComponent<engine::ui::Image>();
        return image->sprite && image->color.a == 1;
    }

    TotemStackGame* totem = nullptr;
};

TEST_F(TotemStackTest, OneFingerAtATimeWhileTheGameIsOpenAndTwoAgainOnTheMap) {
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    Manager().MinigameManager->ExitMinigame();
    auto back =
        runner.StepUntil([this] { return Manager().CheckIsSceneLoaded("Map-Office"); }, 200);
    ASSERT_TRUE(back) << back.Message();
    runner.Step();
    EXPECT_TRUE(engine::Input::MultiTouchEnabled());
}

TEST_F(TotemStackTest, EveryDealIsAStaircaseOfOneToFiveWithItsOutlinesShown) {
    for (int deal = 0; deal < 200; ++deal) {
        totem->GenerateProblem();
        const auto& h = totem->requiredAmount;
        // Rising allows equal neighbours, as in 2 2 4. Falling needs a real drop at each step
        // unless the floor of 1 is reached, so 4 2 1 and 3 1 1 pass while 3 3 1 fits neither.
        bool rising = h[0] <= h[1] && h[1] <= h[2];
        bool falling = (h[1] < h[0] || h[1] == 1) && (h[2] < h[1] || h[2] == 1);
        EXPECT_TRUE(rising || falling) << h[0] << " " << h[1] << " " << h[2];
        for (int c = 0; c < 3; ++c) {
            ASSERT_GE(h[c], 1);
            ASSERT_LE(h[c], 5);
            for (int n = 0; n < 5; ++n) {
                // TotemZone is one flat list with five entries a column. For column 2 with a
                // target of 3, entries 10 to 12 are active and 13 and 14 are not.
                EXPECT_EQ(totem->TotemZone[c * 5 + n]->ActiveSelf(), n < h[c]);
            }
        }
    }
}

TEST_F(TotemStackTest, ExactTapsInAnyOrderSolveAndScoreWithTheCombo) {
    Minigame& run = *Run();
    Deal({3, 3, 5});
    TapColumn(2, 2);
    TapColumn(0, 3);
    TapColumn(2, 3);
    EXPECT_EQ(run.score, 0) << "not yet: the middle column is short";
    // The counts stand at 3, 0, 5 before this, so only the third tap here completes the problem.
    TapColumn(1, 3);
    EXPECT_EQ(run.score, 100);
    EXPECT_EQ(TextOf("scoreValue"), "100");
    EXPECT_EQ(run.combo, 1);
    EXPECT_TRUE(SlotStacked(2, 4));
    EXPECT_TRUE(SlotStacked(0, 2));

    // During the gap the buttons do not react.
    EXPECT_FALSE(Find("columnButton0")->GetComponent<engine::ui::Button>()->IsInteractable());
    runner.StepSeconds(1.6f);
    EXPECT_TRUE(Find("columnButton0")->GetComponent<engine::ui::Button>()->IsInteractable());
    // Written only after the gap, since the deal that ends the gap would replace these targets.
    totem->requiredAmount = {1, 1, 1};
    TapColumn(0, 1);
    TapColumn(1, 1);
    TapColumn(2, 1);
    EXPECT_EQ(run.score, 210) << "the second in a row gives 110";
    EXPECT_EQ(run.combo, 2);
}

TEST_F(TotemStackTest, OneTapTooManyFailsTheProblemAndResetsTheCombo) {
    Minigame& run = *Run();
    // A combo set by hand makes the reset to 0 visible.
    run.combo = 3;
    Deal({3, 2, 1});
    TapColumn(1, 2);
    TapColumn(0, 4);
    EXPECT_EQ(run.score, 0) << "a complete column does not save an over-stacked one";
    EXPECT_EQ(run.combo, 0);
    EXPECT_FALSE(totem->allowTap);
    EXPECT_TRUE(Shown("incorrectBg"));
    runner.StepSeconds(1.2f);
    EXPECT_FALSE(Shown("incorrectBg")) << "the mark goes after its second";
    runner.StepSeconds(0.5f);
    EXPECT_TRUE(totem->allowTap) << "the next problem follows";
    EXPECT_EQ(totem->tappedAmount, (std::array<int, 3>{0, 0, 0}));

    totem->requiredAmount = {1, 1, 1};
    TapColumn(0, 1);
    TapColumn(1, 1);
    TapColumn(2, 1);
    EXPECT_EQ(run.score, 100) << "after a failure the combo starts again";
}

TEST_F(TotemStackTest, NoProblemIsDealtAfterTheRunEnds) {
    Minigame& run = *Run();
    Deal({1, 1, 1});
    TapColumn(0, 1);
    TapColumn(1, 1);
    TapColumn(2, 1);
    run.GameOver();
    int scoreAtEnd = run.score;
    int tapsAtEnd = totem->tappedAmount[0];
    // These targets serve as a marker: a deal still waiting when the run ended would overwrite
    // them.
    totem->requiredAmount = {4, 4, 4};
    runner.StepSeconds(2);
    EXPECT_EQ(totem->requiredAmount, (std::array<int, 3>{4, 4, 4})) << "the pending deal stopped";
    // Called directly, not through the screen, so it is the game itself that has to ignore the
    // tap.
    totem->StackTotem(0);
    EXPECT_EQ(totem->tappedAmount[0], tapsAtEnd) << "taps after the end are ignored";
    EXPECT_EQ(run.score, scoreAtEnd);
    EXPECT_EQ(TextOf("finalCoins"), "+10");
}

}  // namespace
}  // namespace game
