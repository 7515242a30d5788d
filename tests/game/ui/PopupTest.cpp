/*
 * Drives both popups through opening, pressing and closing, and checks visibility, panel scale,
 * message and action calls. The step counts follow from one rule: a request takes effect on the
 * next frame, and the animation then runs for 0.1 s in UIPopup or 0.25 s in UIPopupConfirm. At
 * 0.05 s a frame, an opening or closing therefore ends on step 3 or step 6, and many tests step a
 * little further to leave a margin.
 */
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupConfirm.h"

namespace game {
namespace {

using testing::UiWorld;

float PanelScaleY(const PopupPanel& popup) {
    return popup.panel->GetTransform().LocalScale().y;
}

std::string Message(const PopupPanel& popup) {
    return popup.text->GetText();
}

class PopupTest : public UiWorld {
protected:
    // Initialised after the UiWorld constructor has run, so the canvas that MakePopup needs
    // exists.
    UIPopup& popup = MakePopup<UIPopup>("UIPopup");
};

TEST_F(PopupTest, SetUpHidesThePanelAtScaleZero) {
    Step();
    EXPECT_FALSE(popup.IsShown());
    // Only the height collapses; x and z stay at 1, so the panel unfolds vertically.
    EXPECT_EQ(popup.panel->GetTransform().LocalScale(), (engine::Vec3{1, 0, 1}));
}

TEST_F(PopupTest, OpensAFrameLaterAndScalesUpInATenthOfASecond) {
    Step();
    popup.Show("Data tersimpan.", nullptr);
    EXPECT_EQ(Message(popup), "Data tersimpan.") << "the text changes at once";
    EXPECT_FALSE(popup.IsShown()) << "showing waits a frame";
    Step();
    EXPECT_TRUE(popup.IsShown());
    // This frame only starts the tween. The next has 0.05 s of 0.1 s behind it, giving 1 - (1 -
    // 0.5)^2 = 0.75, and the one after reaches 1.
    EXPECT_FLOAT_EQ(PanelScaleY(popup), 0);
    Step();
    EXPECT_FLOAT_EQ(PanelScaleY(popup), 0.75f) << "ease-out quadratic, half way";
    Step();
    EXPECT_FLOAT_EQ(PanelScaleY(popup), 1);
    EXPECT_FALSE(popup.tween.IsPlaying());
}

TEST_F(PopupTest, OkWithoutAnActionOnlyCloses) {
    popup.Show("Pesan", nullptr);
    Step(4);
    Tap(*popup.okButton);
    // The tap merely begins the close; the panel stays shown until the shrinking ends on the third
    // step.
    EXPECT_TRUE(popup.IsShown());
    Step(2);
    EXPECT_TRUE(popup.IsShown()) << "still shrinking";
    EXPECT_LT(PanelScaleY(popup), 1);
    Step();
    EXPECT_FALSE(popup.IsShown());
    EXPECT_FLOAT_EQ(PanelScaleY(popup), 0);
}

TEST_F(PopupTest, ActionRunsOnOkAndRunsAgainAfterTheNotImplementedWarning) {
    int runs = 0;
    popup.Show("Simpan?", [&runs] { ++runs; });
    Step(4);
    Tap(*popup.okButton);
    EXPECT_EQ(runs, 1);
    Step(4);
    EXPECT_FALSE(popup.IsShown());
    // The warning brings its own message but no action, so the one stored by Show is still there
    // for the next press.
    popup.ShowNotImplementedWarning();
    EXPECT_EQ(Message(popup), "Maaf, fitur ini belum diimplementasi.");
    Step(4);
    Tap(*popup.okButton);
    EXPECT_EQ(runs, 2) << "the earlier action is kept";
}

TEST_F(PopupTest, TwoShowsInOneFrameOpenOnceWithTheSecondMessageAndAction) {
    Step();
    int first = 0, second = 0;
    popup.Show("pertama", [&first] { ++first; });
    popup.Show("kedua", [&second] { ++second; });
    for (int frame = 1; frame <= 5; ++frame) {
        Step();
        // One opening of 0.1 s, done on frame 3; a second one would still be playing.
        EXPECT_EQ(popup.tween.IsPlaying(), frame < 3) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(PanelScaleY(popup), 1);
    EXPECT_EQ(Message(popup), "kedua");
    Tap(*popup.okButton);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(PopupTest, PopupShownAgainFromItsOwnActionStaysOpen) {
    // The action asks for a new opening while the press is also closing the popup. Ten steps cover
    // both the close and the reopening, so a close that won in the end would leave the panel
    // hidden here.
    popup.Show("Gagal menyimpan.", [this] { popup.Show("Coba lagi nanti.", nullptr); });
    Step(4);
    Tap(*popup.okButton);
    Step(10);
    EXPECT_TRUE(popup.IsShown());
    EXPECT_FLOAT_EQ(PanelScaleY(popup), 1);
    EXPECT_EQ(Message(popup), "Coba lagi nanti.");
}

TEST_F(PopupTest, ShowingWhileItClosesWaitsForTheCloseAndOpensAgain) {
    popup.Show("satu", nullptr);
    Step(4);
    Tap(*popup.okButton);
    Step(2);  // closing
    popup.Show("dua", nullptr);
    Step(10);
    EXPECT_TRUE(popup.IsShown());
    EXPECT_FLOAT_EQ(PanelScaleY(popup), 1);
}

TEST_F(PopupTest, ActionThatReplacesTheStoredActionRunsSafely) {
    int later = 0;
    // The action overwrites the stored function while it is itself running. Were the stored
    // function called in place, its captures would be destroyed in the middle of the call.
    popup.Show("x", [this, &later] { popup.SetAction([&later] { ++later; }); });
    Step(4);
    Tap(*popup.okButton);
    Step(4);
    // Open takes no message or action, so this press runs the replacement that the first press
    // stored.
    popup.Open();
    Step(4);
    Tap(*popup.okButton);
    EXPECT_EQ(later, 1);
}

TEST_F(PopupTest, WithoutButtonsItOpensAndClosesByCode) {
    popup.okButton = nullptr;
    popup.Show("x", nullptr);
    Step(4);
    EXPECT_TRUE(popup.IsShown());
    popup.YesAction();
    Step(4);
    EXPECT_FALSE(popup.IsShown());
}

TEST_F(UiWorld, PopupWithoutAPanelSwitchesItselfOffAndShowsNothing) {
    UIPopup& popup = MakePopup<UIPopup>("Broken");
    // Keeps the panel object reachable after the field is cleared, for the check that it was left
    // alone.
    engine::SceneObject* panel = popup.panel.Get();
    popup.panel = nullptr;
    Step();
    EXPECT_FALSE(popup.Enabled());
    popup.Show("x", nullptr);
    Step(4);
    EXPECT_EQ(Message(popup), "x");
    EXPECT_TRUE(panel->ActiveSelf()) << "never touched";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

class ConfirmTest : public UiWorld {
protected:
    ConfirmTest() {
        // The popup already exists here although it is declared below, because members are
        // initialised before the constructor body. Centres at -150 and 150 with widths of 200
        // leave a gap of 100 between the buttons.
        confirm.cancelButton = &MakeButton(
            "Cancel", confirm.panel->GetTransformAs<engine::ui::RectTransform>(), {150, -150});
    }
    UIPopupConfirm& confirm = MakePopup<UIPopupConfirm>("UIPopupConfirm");
};

TEST_F(ConfirmTest, OpensAndClosesInAQuarterOfASecond) {
    confirm.Open("Keluar?", nullptr, nullptr);
    // The first step only starts the tween, so five steps cover 0.2 s of the 0.25 s and the sixth
    // completes it.
    Step(5);
    EXPECT_LT(PanelScaleY(confirm), 1);
    Step();
    EXPECT_FLOAT_EQ(PanelScaleY(confirm), 1);
    confirm.YesAction();
    Step(5);
    EXPECT_TRUE(confirm.IsShown());
    Step();
    EXPECT_FALSE(confirm.IsShown());
}

TEST_F(ConfirmTest, CancelWithoutACancelActionOnlyCloses) {
    int yes = 0;
    confirm.Open(
        "Keluar?", [&yes] { ++yes; }, nullptr);
    Step(6);
    Tap(*confirm.cancelButton);
    Step(7);
    EXPECT_FALSE(confirm.IsShown());
    EXPECT_EQ(yes, 0);
}

TEST_F(ConfirmTest, OpenWithAMessageOnlyKeepsTheActionsSetBefore) {
    int yes = 0, cancel = 0;
    // These actions serve both openings, since Open with a message alone leaves them in place. One
    // press of each button must leave each count at exactly 1.
    confirm.SetActions([&yes] { ++yes; }, [&cancel] { ++cancel; });
    confirm.Open("Apakah anda yakin?");
    Step(6);
    EXPECT_EQ(Message(confirm), "Apakah anda yakin?");
    Tap(*confirm.okButton);
    Step(7);
    confirm.Open("Lagi?");
    Step(6);
    Tap(*confirm.cancelButton);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(cancel, 1);
}

}  // namespace
}  // namespace game
