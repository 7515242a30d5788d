/*
 * Plays the block puzzle on its field of 10 by 10 tiles, numbered row by row, so that tile 36 is
 * row 3, column 6. Each test prepares the field by marking tiles directly, offers a chosen piece
 * and then drags it with simulated touches, reading back the filled tiles, the score and the
 * combo. Pieces are patterns of three by three squares held by the middle one, so a drop on a tile
 * puts the pattern's centre there. The last tests cover the paid refresh and the search for a
 * place that ends the run when nothing fits.
 */
#include <string>
#include <vector>

#include "MinigameFixture.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentPack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/minigames/puzzle/PuzzleField.h"
#include "game/minigames/puzzle/PuzzleFieldTile.h"
#include "game/minigames/puzzle/PuzzlePiece.h"

namespace game {
namespace {

class PuzzleFieldTest : public testing::MinigameTest {
protected:
    // Starts the run too, because the minigame opens with the game over and its start panel
    // showing.
    void SetUp() override {
        Open("Minigame_ZEL_1");
        field = PuzzleField::Instance();
        ASSERT_NE(field, nullptr);
        StartRun();
    }
    /// Offers the piece of this template instead of a random one.
    void Offer(const std::string& templateName) {
        auto asset =
            world.Service<engine::ContentPack>().Assets().Get<engine::SceneTemplate>(templateName);
        ASSERT_TRUE(asset) << asset.Message();
        // With one template left in the list, the random choice has a single outcome. This also
        // holds for the pieces offered after each later drop, so a test can drop the same shape
        // repeatedly.
        field->PuzzlePieceTemplates = {asset.Value()};
        field->SpawnPuzzlePiece();
        runner.Step(2);
    }
    /// Fills tiles as placed pieces would (without a line test).
    void Fill(const std::vector<int>& indexes) {
        for (int i : indexes) {
            field->MarkTile(i, true, 1);
        }
        // Empties the list of marked tiles, so that the prepared ones are not taken for part of
        // the next placement.
        field->markedTilesIndexes.clear();
    }
    /// Drags the offered piece by its middle square onto the tile `index`.
    void DropOn(int index) {
        engine::SceneObject* piece = &field->spawnedPuzzlePiece->Owner();
        auto from = engine::ui::UiQuery::ScreenRect(*piece);
        auto to = engine::ui::UiQuery::ScreenRect(*Find("tile" + std::to_string(index)));
        ASSERT_TRUE(from && to);
        runner.Drag(from->Center(), to->Center());
        runner.Step();
    }
    std::vector<int> Filled() {
        std::vector<int> filled;
        for (std::size_t i = 0; i < field->fieldObjects.size(); ++i) {
            if (field->fieldObjects[i]->isFilled) {
                filled.push_back(static_cast<int>(i));
            }
        }
        return filled;
    }
    // Column `to` is not included: Row(3, 7, 10) gives 37, 38 and 39.
    std::vector<int> Row(int r, int from = 0, int to = 10) {
        std::vector<int> row;
        for (int c = from; c < to; ++c) {
            row.push_back(r * 10 + c);
        }
        return row;
    }

    PuzzleField* field = nullptr;
};

TEST_F(PuzzleFieldTest, ADropOverFreeTilesStampsThePieceInItsColour) {
    Offer("PuzzlePiece_L");  // #.. / #.. / ##. in scheme 0
    PuzzlePiece* first = field->spawnedPuzzlePiece.Get();
    DropOn(45);
    // The centre lands on 45. The three squares of the left column fall one to its left, on 34, 44
    // and 54, and the foot's second square falls below the centre, on 55.
    EXPECT_EQ(Filled(), (std::vector<int>{34, 44, 54, 55}));
    auto* image = field->fieldObjects[54]->Owner().GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->color, PuzzleField::FilledTileColor(0));
    EXPECT_EQ(Run()->score, 0) << "a placement scores nothing by itself";
    EXPECT_TRUE(field->spawnedPuzzlePiece);
    EXPECT_NE(field->spawnedPuzzlePiece.Get(), first) << "a new piece is offered";
}

TEST_F(PuzzleFieldTest, WhileDraggedOverFreeTilesThePieceShowsWhereItWouldLand) {
    Fill({52});
    Offer("PuzzlePiece_Bar2");  // ##. in the middle row
    auto from = engine::ui::UiQuery::ScreenRect(field->spawnedPuzzlePiece->Owner())->Center();
    // Reads the alpha of a tile's image, which tells the states apart: 0 for free, 0.4 for the
    // landing preview and 1 for filled.
    auto shade = [this](int index) {
        return field->fieldObjects[static_cast<std::size_t>(index)]
            ->Owner()
            .GetComponent<engine::ui::Image>()
            ->color.a;
    };
    // The touch is driven by hand instead of with Drag, since the preview has to be looked at
    // while the finger is still down.
    const int finger = runner.NewFingerId();
    auto moveTo = [&](int index) {
        auto to = engine::ui::UiQuery::ScreenRect(*Find("tile" + std::to_string(index)));
        runner.Input().TouchMove(finger, to->Center());
        runner.Step();
    };
    runner.Input().TouchDown(finger, from);
    runner.Step();
    moveTo(45);
    EXPECT_FLOAT_EQ(shade(44), 0.4f);
    EXPECT_FLOAT_EQ(shade(45), 0.4f);
    // The bar covers the centre tile and the one to its left, here 53 and 52. As 52 is taken, the
    // free half gets no shade either, and the earlier preview on 44 and 45 is wiped.
    moveTo(53);  // over the filled tile 52: no landing place
    EXPECT_FLOAT_EQ(shade(44), 0);
    EXPECT_FLOAT_EQ(shade(53), 0);
    EXPECT_FLOAT_EQ(shade(52), 1) << "a filled tile keeps its colour";
    runner.Input().TouchUp(finger, from);
    runner.Step(2);
    EXPECT_EQ(Filled(), (std::vector<int>{52}));
}

TEST_F(PuzzleFieldTest, ADropThatDoesNotFitLeavesTheFieldAndReturnsThePiece) {
    Fill({44});
    Offer("PuzzlePiece_Square");  // ##. / ##. / ...
    PuzzlePiece* piece = field->spawnedPuzzlePiece.Get();
    auto home = engine::ui::UiQuery::ScreenRect(piece->Owner());
    struct Case {
        const char* what;
        int tile;
    };
    // The square covers the centre, its left neighbour and the two above them. On 55 that includes
    // the filled 44. On 40 the left neighbour would be 39, a free tile at the far end of the row
    // above, so the edge has to be checked by column and not by index alone.
    for (const Case& c : {Case{"over a filled tile", 55}, Case{"off the left edge", 40},
                          Case{"off the top left corner", 0}}) {
        DropOn(c.tile);
        EXPECT_EQ(Filled(), (std::vector<int>{44})) << c.what;
        EXPECT_EQ(field->spawnedPuzzlePiece.Get(), piece) << c.what;
        auto back = engine::ui::UiQuery::ScreenRect(piece->Owner());
        EXPECT_NEAR(back->x, home->x, 0.5f) << c.what << ": back at the spawn point";
        EXPECT_NEAR(back->y, home->y, 0.5f) << c.what;
    }
}

TEST_F(PuzzleFieldTest, ARowAndAColumnWithOneDropScoreTwoLinesAndClearTheCrossingOnce) {
    // Row 3 and column 6 full but for their crossing, tile 36.
    std::vector<int> row = Row(3, 0, 6), column;
    for (int c : Row(3, 7, 10)) {
        row.push_back(c);
    }
    for (int r = 0; r < 10; ++r) {
        if (r != 3) {
            column.push_back(r * 10 + 6);
        }
    }
    Fill(row);
    Fill(column);
    // A tile outside both lines, to show that clearing touches nothing else.
    Fill({0});
    Offer("PuzzlePiece_Single");
    DropOn(36);
    // The first line scores 100 and the second 110, since lines completed by the same drop also
    // raise the combo one after the other.
    EXPECT_EQ(Run()->score, 210) << "100 + 110";
    EXPECT_EQ(Run()->combo, 2);
    EXPECT_EQ(TextOf("scoreValue"), "210");
    EXPECT_EQ(Filled(), (std::vector<int>{0})) << "both lines cleared";
}

TEST_F(PuzzleFieldTest, SuccessiveLinesRaiseTheComboAndDropsWithoutALineKeepIt) {
    // Each of the three rows lacks its last tile, so drops on 9, 29 and 59 complete one line each.
    Fill(Row(0, 0, 9));
    Fill(Row(2, 0, 9));
    Fill(Row(5, 0, 9));
    Offer("PuzzlePiece_Single");
    DropOn(9);
    EXPECT_EQ(Run()->score, 100);
    // If this drop reset the combo, the next line would score 100 again and the total would be 200
    // instead of 210.
    DropOn(77);  // completes nothing
    EXPECT_EQ(Run()->combo, 1);
    DropOn(29);
    EXPECT_EQ(Run()->score, 210);
    DropOn(59);
    EXPECT_EQ(Run()->score, 330) << "100, 110, 120";
    EXPECT_EQ(Filled(), (std::vector<int>{77}));
}

TEST_F(PuzzleFieldTest, RefreshSwapsThePieceForItsCostAndThenWaitsForPoints) {
    auto* refresh = Find("refreshButton")->GetComponent<engine::ui::Button>();
    runner.Step();
    EXPECT_FALSE(refresh->IsInteractable()) << "nothing to pay with at 0";
    // Exactly the price of a refresh, the smallest score that enables the button. Paying leaves 0
    // and also resets the combo.
    Run()->score = 30;
    Run()->combo = 2;
    runner.Step();
    ASSERT_TRUE(refresh->IsInteractable());
    PuzzlePiece* before = field->spawnedPuzzlePiece.Get();
    Tap("refreshButton");
    EXPECT_EQ(Run()->score, 0);
    EXPECT_EQ(Run()->combo, 0);
    EXPECT_NE(field->spawnedPuzzlePiece.Get(), before);
    runner.Step();
    EXPECT_FALSE(refresh->IsInteractable());
}

TEST_F(PuzzleFieldTest, TheFitTestSlidesAThreeByThreeWindowAboveTheBottomRow) {
    // Each number is one row of the pattern, top to bottom, with the leftmost square as the bit of
    // value 4: 6 is "##.", 2 is ".#." and 7 is "###".
    const std::vector<int> square{6, 6, 0}, single{0, 2, 0}, bar3{0, 7, 0};
    EXPECT_TRUE(field->CheckTileAvailability(square));
    // Everything filled but a 2 × 2 hole at the top left: the square fits, the bar does not.
    std::vector<int> all;
    for (int i = 0; i < 100; ++i) {
        if (i != 0 && i != 1 && i != 10 && i != 11) {
            all.push_back(i);
        }
    }
    Fill(all);
    EXPECT_TRUE(field->CheckTileAvailability(square));
    EXPECT_TRUE(field->CheckTileAvailability(single));
    EXPECT_FALSE(field->CheckTileAvailability(bar3));

    // Only the bottom row free: a single square counts as not fitting there.
    field->ResetTiles();
    std::vector<int> above;
    for (int i = 0; i < 90; ++i) {
        above.push_back(i);
    }
    Fill(above);
    // The single's square lies in the middle row of its pattern, and the window does not go far
    // enough down for that row to reach tiles 90 to 99.
    EXPECT_FALSE(field->CheckTileAvailability(single));
    Run()->score = 30;
    // The field is unchanged and still offers no place; the score alone turns the answer to true.
    EXPECT_TRUE(field->CheckTileAvailability(single)) << "from 30 points the refresh can pay";
}

TEST_F(PuzzleFieldTest, APieceThatFitsNowhereEndsTheRunASecondLaterBelowThirtyPoints) {
    std::vector<int> all;
    for (int i = 0; i < 100; ++i) {
        // Leaves a strip one tile wide, while the square needs two columns side by side.
        if (i % 10 != 0) {
            all.push_back(i);
        }
    }
    Fill(all);  // only column 0 is free
    Run()->score = 30;
    Offer("PuzzlePiece_Square");
    runner.StepSeconds(1.2f);
    EXPECT_FALSE(Run()->IsGameOver()) << "30 points go on";

    Run()->score = 20;
    // The piece is offered again because the test for a place follows the offering of a piece;
    // lowering the score alone is not relied on here.
    Offer("PuzzlePiece_Square");
    runner.StepSeconds(0.8f);
    EXPECT_FALSE(Run()->IsGameOver()) << "the test waits a second";
    // Together 1.2 s since the offer, just past the one-second wait that 0.8 s had not reached.
    runner.StepSeconds(0.4f);
    EXPECT_TRUE(Run()->IsGameOver());
    EXPECT_EQ(TextOf("finalScore"), "20");
    EXPECT_EQ(Model().Coins, 0);
}

}  // namespace
}  // namespace game
