/*
 * Plays the game's HUD headless: the top bar, the report at the end of the day, trips, windows,
 * settings and popups. Tests start the main scene with StartGame, change the model or tap objects
 * by name, then step the runner through the animations before they read texts, sprites and
 * visibility. The waits matter: some checks fall in the middle of an animation on purpose, others
 * need it to be over. The model counts the day in minutes from 08:00, with 480 (16:00) as its end,
 * and several tests set that value to place themselves just before or at the end of the day.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/hud/HudNumbers.h"
#include "game/hud/PageViewer.h"
#include "game/hud/SessionExit.h"
#include "game/hud/UIDayReport.h"
#include "game/hud/UIMissionObject.h"
#include "game/hud/UITransport.h"
#include "game/hud/UIWeeklyReport.h"
#include "game/hud/ZELResultScreenHandler.h"
#include "game/hud/ZelUIManager.h"
#include "game/ui/UIGeneralController.h"

namespace game {
namespace {

using testing::HudTest;

/// A session component that counts the ways out it was asked for.
class RecordingSessionExit : public SessionExit {
public:
    int logouts = 0;
    int finalSubmissions = 0;
    void Logout() override { ++logouts; }
    void SubmitResetLogout() override { ++finalSubmissions; }

protected:
    // Registers itself on waking, so adding the component to an object is enough for the HUD's
    // ways out to reach it.
    void Awake() override { Register(*this); }
};

// The text has a space after the percent sign, which the checks on the HUD's labels expect too.
// 7.25 is exact in binary and lies halfway between two results; it goes to the even digit, 7,2.
TEST(PercentText, WritesOneDecimalWithTheIndonesianComma) {
    struct Case {
        float percentage;
        const char* text;
    };
    for (const Case& c : {Case{20, "20,0% "}, Case{100, "100,0% "}, Case{125, "125,0% "},
                          Case{0, "0,0% "}, Case{33.333f, "33,3% "}, Case{7.25f, "7,2% "}}) {
        EXPECT_EQ(PercentText(c.percentage), c.text) << c.percentage;
    }
    // A percentage is the points over the category's maximum: 37 points are 20% of 185. It is not
    // capped, so 250 out of 200 gives 125.
    EXPECT_FLOAT_EQ(CategoryPercentage(0, 37), 20);
    EXPECT_FLOAT_EQ(CategoryPercentage(2, 201), 100);
    EXPECT_FLOAT_EQ(CategoryPercentage(4, 250), 125);
    EXPECT_EQ(CategoryMaximum(7), 200) << "indices from 4 up use category 4's maximum";
}

TEST_F(HudTest, TheTopBarShowsDayClockCoinsAndLocation) {
    StartGame();
    EXPECT_EQ(TextOf("dayValue"), "Hari-1");
    EXPECT_EQ(TextOf("clockValue"), "08:00");
    EXPECT_EQ(TextOf("coinValue"), "0");
    EXPECT_EQ(TextOf("locationValue"), "Kantor");

    struct Case {
        int energy;
        const char* clock;
    };
    // The clock is 08:00 plus the minutes used: 125 minutes are 2 h 05, which gives 10:05. The
    // last case lies past the end of the day and still reads as a normal time.
    for (const Case& c : {Case{0, "08:00"}, Case{65, "09:05"}, Case{125, "10:05"},
                          Case{480, "16:00"}, Case{545, "17:05"}}) {
        Model().CurrentEnergy = c.energy;
        // Writing to the model does not redraw the bar by itself, so the test asks for it.
        Hud().UpdateStatusDisplay();
        EXPECT_EQ(TextOf("clockValue"), c.clock) << c.energy << " minutes";
    }
    Model().CurrentDay = 3;
    Model().Coins = 1500;
    Hud().UpdateStatusDisplay();
    EXPECT_EQ(TextOf("dayValue"), "Hari-3");
    EXPECT_EQ(TextOf("coinValue"), "1500");
}

TEST_F(HudTest, EveryScoreCoinAndMinuteChangeRedrawsTheHud) {
    StartGame();
    // No redraw is called in this test: the methods of ProgressManager have to do it. The
    // category's letter works in lower case as well.
    Progress().AddPoints("k", "37");
    EXPECT_EQ(TextOf("stat0Percent"), "20,0% ");
    EXPECT_FLOAT_EQ(BarValue("stat0Bar"), 20);
    Progress().AddPoints("M", "201");
    EXPECT_EQ(TextOf("stat2Percent"), "100,0% ");
    Progress().AddPoints("R", "250");
    EXPECT_EQ(TextOf("stat4Percent"), "125,0% ");
    EXPECT_FLOAT_EQ(BarValue("stat4Bar"), 100) << "the bar stops at its end";
    Progress().AddCoins("1500");
    EXPECT_EQ(TextOf("coinValue"), "1500");
    ASSERT_TRUE(Progress().UseEnergy("65", true));
    EXPECT_EQ(TextOf("clockValue"), "09:05");
    EXPECT_EQ(TextOf("stat0Name"), "Keselamatan Kerja");
}

TEST_F(HudTest, WithThreeCategoriesOnlyThreeTextsAndBarsAreWritten) {
    // Replaced before the game starts, so that the HUD is set up with three categories from its
    // first draw.
    Model().PlayerStats = {std::make_shared<CustomStatsWithValue>("K", "Kolaborasi"),
                           std::make_shared<CustomStatsWithValue>("L", "Loyalitas"),
                           std::make_shared<CustomStatsWithValue>("M", "Melayani")};
    StartGame();
    // A marker in the fourth text: a redraw that went past the end of the three categories would
    // overwrite it.
    Find("stat3Percent")->GetComponent<engine::ui::Text>()->SetText("untouched");
    Model().PlayerStats[2]->Value = 201;
    Hud().UpdateStatusDisplay();
    EXPECT_EQ(TextOf("stat2Percent"), "100,0% ");
    EXPECT_EQ(TextOf("stat3Percent"), "untouched");
    EXPECT_FLOAT_EQ(BarValue("stat3Bar"), 0);
}

TEST_F(HudTest, TogglePanelIgnoresASecondPressWhileItAnimates) {
    StartGame();
    engine::SceneObject& panel = *Find("weeklyPanel");
    Hud().TogglePanel(panel);
    // Still within the opening animation, so the next toggle has to be ignored. If it counted, the
    // panel would be closed at the check below instead of standing at full height.
    runner.StepSeconds(0.2f);
    Hud().TogglePanel(panel);
    runner.StepSeconds(0.5f);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().y, 1);
    Hud().TogglePanel(panel);
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(panel.ActiveSelf()) << "a press after the animation closes it";
}

TEST_F(HudTest, ConfirmingTheDayReportCoversTheScreenByDayThenStartsTheNextDay) {
    StartGame();
    struct Case {
        int day;
        const char* cover;
        const char* otherCover;
    };
    // The cases run one after another in the same game. Each ends in the office at 08:00 with the
    // covers gone, which is the state the next one starts from.
    for (const Case& c :
         {Case{5, "loadingWeek", "loadingDay"}, Case{6, "loadingDay", "loadingWeek"},
          Case{29, "loadingDay", "loadingWeek"}}) {
        SCOPED_TRACE(c.day);
        Model().CurrentDay = c.day;
        // 480 minutes is 16:00, a day that is used up.
        Model().CurrentEnergy = 480;
        ASSERT_TRUE(Hud().OpenDayReport());
        runner.StepSeconds(0.3f);
        EXPECT_EQ(TextOf("dayReportDay"), "Hari " + std::to_string(c.day));
        Tap("dayReportConfirm");
        EXPECT_TRUE(Shown(c.cover));
        EXPECT_TRUE(Shown("loadingScroll"));
        EXPECT_FALSE(Shown(c.otherCover));
        EXPECT_TRUE(Shown("dayReportPanel")) << "the report waits under the cover";
        // Long enough for the first cover to finish, short enough to catch the default cover that
        // follows it while the office map loads.
        runner.StepSeconds(2.1f);
        EXPECT_FALSE(Shown("dayReportPanel"));
        EXPECT_FALSE(Shown(c.cover));
        EXPECT_EQ(Model().CurrentDay, c.day + 1);
        EXPECT_TRUE(Shown("loadingDefault")) << "the way home has the default cover";
        runner.StepSeconds(2);
        EXPECT_FALSE(Shown("loadingDefault"));
        EXPECT_EQ(TextOf("dayValue"), "Hari-" + std::to_string(c.day + 1));
        EXPECT_EQ(TextOf("clockValue"), "08:00");
        EXPECT_EQ(Manager().GetCurrentMapName(), "Map-Office");
    }
}

TEST_F(HudTest, TheLastDayAndTheEndOfTheSecondSessionEndTheRunWithAPopup) {
    StartGame();
    auto& exit = engine::SceneObject::Create("Session").AddComponent<RecordingSessionExit>();
    struct Case {
        int day, session, answered;
        const char* message;
    };
    // Two separate ways to end the run: day 30 in the first session with few answers, or 100
    // answers in the second session long before day 30.
    for (const Case& c :
         {Case{30, 1, 12, "Anda telah sampai pada hari ke 30. \n Terimakasih telah bermain."},
          Case{12, 2, 100, "Permainan telah selesai. \n Terimakasih telah bermain."}}) {
        SCOPED_TRACE(c.message);
        Model().CurrentDay = c.day;
        Model().SessionId = c.session;
        Model().AnsweredQuestion = c.answered;
        Hud().OpenDayReport();
        runner.StepSeconds(0.3f);
        Tap("dayReportConfirm");
        runner.StepSeconds(0.3f);
        EXPECT_EQ(Find("popupText")->GetComponent<engine::ui::Text>()->GetText(), c.message);
        EXPECT_FALSE(Shown("loadingDay"));
        // The counter runs on over both cases, so the check compares with its value before the
        // tap.
        int before = exit.finalSubmissions;
        Tap("popupOk");
        EXPECT_EQ(exit.finalSubmissions, before + 1);
        EXPECT_EQ(Model().CurrentDay, c.day) << "the run is over: no next day";
        EXPECT_TRUE(Shown("dayReportPanel")) << "the report stays up under the popup";
        runner.StepSeconds(0.3f);
        // The end of the run leaves the report open, so it is closed by hand before the second
        // case opens it again.
        Hud().ResultPopup->Close(false);
    }
}

TEST_F(HudTest, ClosingTheReportClearsTheDaysCountersAndAssists) {
    StartGame();
    GameData& m = Model();
    m.CoinObtained = 50;
    m.IntimacyObtained = 7;
    m.AnsweredQuestion = 9;
    // The assists start as used and the change-of-day flags as false, the opposite of what closing
    // must leave, so a flag that is not touched fails the test.
    m.hasUsedFirstAssist = m.hasUsedSecondAssist = m.hasUsedThirdAssist = true;
    m.hasChangeDay = m.hasChangeDayDock = m.hasChangeDayOffice = false;
    Hud().OpenDayReport();
    runner.StepSeconds(0.3f);
    EXPECT_EQ(TextOf("dayReportCoinsValue"), "50");
    EXPECT_EQ(TextOf("dayReportIntimacyValue"), "7");
    EXPECT_EQ(TextOf("dayReportAnsweredValue"), "9");
    // The quote is picked at random, so the test accepts any entry of the handler's list.
    const auto& quotes = Find("DayReport")->GetComponent<ZELResultScreenHandler>()->QuoteList();
    EXPECT_NE(std::find(quotes.begin(), quotes.end(), TextOf("dayReportQuote")), quotes.end());
    int closed = 0;
    Hud().ResultPopup->OnClose = [&closed] { ++closed; };
    // Closing plays an animation first: the panel is still up right after the call, and the
    // callback is checked once the panel has gone.
    Hud().ResultPopup->Close(true);
    EXPECT_TRUE(Shown("dayReportPanel")) << "it shrinks first";
    runner.StepSeconds(0.2f);
    EXPECT_FALSE(Shown("dayReportPanel"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(m.CoinObtained, 0);
    EXPECT_EQ(m.IntimacyObtained, 0);
    EXPECT_EQ(m.AnsweredQuestion, 9) << "the session's count stays";
    EXPECT_FALSE(m.hasUsedFirstAssist || m.hasUsedSecondAssist || m.hasUsedThirdAssist);
    EXPECT_TRUE(m.hasChangeDay && m.hasChangeDayDock && m.hasChangeDayOffice);
}

TEST_F(HudTest, ATripCosts20MinutesAndChangesTheMap) {
    StartGame();
    // Ten minutes before the end of the day, less than the 20 the trip costs. What counts is that
    // some time is left, not that it is enough: 470 + 20 = 490, which the clock shows as 16:10.
    Model().CurrentEnergy = 470;
    Tap("mapButton");
    runner.StepSeconds(0.6f);
    ASSERT_TRUE(Shown("transportPanel"));
    EXPECT_FALSE(engine::ui::UiQuery::IsInteractable(*Find("transportOffice")))
        << "the map the player is on";
    EXPECT_EQ(SpriteOf("transportOffice"), "hud_tab_current");
    Tap("transportDocks");
    runner.StepSeconds(0.3f);
    EXPECT_EQ(TextOf("transportQuestion"), "Pindah ke area Dermaga?");
    Tap("transportCancel");
    EXPECT_FALSE(Shown("transportConfirm"));
    EXPECT_EQ(Model().CurrentEnergy, 470) << "cancelling costs nothing";

    Tap("transportDocks");
    runner.StepSeconds(0.3f);
    Tap("transportOk");
    EXPECT_FALSE(Shown("transportPanel"));
    EXPECT_EQ(Model().CurrentEnergy, 490) << "the trip that crosses 16:00 still goes";
    EXPECT_EQ(TextOf("clockValue"), "16:10");
    EXPECT_EQ(TextOf("locationValue"), "Dermaga");
    // The saved name is the area's label, while GetCurrentMapName below gives the scene's name,
    // "Map-Docks1".
    EXPECT_EQ(Model().LastLoadedMapName, "Dermaga");
    EXPECT_EQ(SpriteOf("mapButton"), "hud_tab_off") << "the closed window restores its button";
    runner.StepSeconds(2);
    EXPECT_EQ(Manager().GetCurrentMapName(), "Map-Docks1");
    EXPECT_FALSE(Shown("loadingDefault"));
}

TEST_F(HudTest, ATripWithNoMinutesLeftIsRefusedAndTheDayReportOpens) {
    StartGame();
    // Exactly at the end of the day, with 0 minutes left. Together with the trip from 470 this
    // fixes the limit: the refusal starts at 480.
    Model().CurrentEnergy = 480;
    engine::LogCapture log;
    Tap("mapButton");
    runner.StepSeconds(0.6f);
    Tap("transportDocks");
    runner.StepSeconds(0.3f);
    Tap("transportOk");
    EXPECT_TRUE(log.Contains("[NPC Interaction] Not enough time. Replenishing."));
    EXPECT_EQ(Model().CurrentEnergy, 480) << "nothing is spent";
    runner.StepSeconds(0.3f);
    EXPECT_TRUE(Shown("dayReportPanel"));
    EXPECT_FALSE(Shown("transportPanel"));
    // The same wait in which the trip of the test above reaches the docks, so a map change started
    // in spite of the refusal would show here.
    runner.StepSeconds(2);
    EXPECT_EQ(Manager().GetCurrentMapName(), "Map-Office") << "no map change";
}

TEST_F(HudTest, ShellWindowsCloseTheOnesTheyConflictWith) {
    StartGame();
    Tap("settingButton");
    // Opening and closing a window take about half a second; the button's sprite and label colour
    // tell which window is open.
    runner.StepSeconds(0.6f);
    ASSERT_TRUE(Shown("settingPanel"));
    EXPECT_EQ(SpriteOf("settingButton"), "hud_tab_on");
    EXPECT_EQ(Find("settingButtonLabel")->GetComponent<engine::ui::Text>()->color,
              engine::Color::White());

    // The status panel opens at once while the settings window closes.
    Tap("statusButton");
    EXPECT_TRUE(Shown("statusPanel"));
    // The two windows overlap for a moment: the new one is up at once, the old one is gone after
    // its closing animation.
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Shown("settingPanel"));
    EXPECT_EQ(SpriteOf("settingButton"), "hud_tab_off");
    EXPECT_EQ(Find("settingButtonLabel")->GetComponent<engine::ui::Text>()->color,
              ZelUIManager::kClosedTextColor);
    EXPECT_EQ(SpriteOf("statusButton"), "hud_tab_on");

    // A second press of the map button while its window opens is ignored.
    Tap("mapButton");
    // A tenth of a second is still inside the opening animation. A second press that counted would
    // close the window again.
    runner.StepSeconds(0.1f);
    Tap("mapButton");
    runner.StepSeconds(0.6f);
    EXPECT_TRUE(Shown("transportPanel"));
    EXPECT_FALSE(Shown("statusPanel"));

    // Closes whichever window is open, here the transport window, and has to restore its button as
    // a press on the button would.
    Hud().SpecialUIManager->CloseAll();
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Shown("transportPanel"));
    EXPECT_EQ(SpriteOf("mapButton"), "hud_tab_off");
}

TEST_F(HudTest, AFirstSignInOpensTheTutorialAndItsPagesStartAtTheFirstEachTime) {
    // With false the player is not a returning one, which is what opens the tutorial without a
    // tap.
    StartGame(false);
    ASSERT_TRUE(Shown("tutorialPanel"));
    auto* tutorial = Find("tutorialPanel")->GetComponent<TutorialManager>();
    EXPECT_EQ(SpriteOf("tutorialPanelPicture"), "hud_tutorial_walk");
    EXPECT_FALSE(Shown("tutorialPanelPrev"));
    // Six pages, numbered 0 to 5, so five taps lead to the last one, where the button for the next
    // page disappears.
    for (int i = 0; i < 5; ++i) {
        Tap("tutorialPanelNext");
    }
    EXPECT_EQ(tutorial->PageIndex(), 5);
    EXPECT_EQ(SpriteOf("tutorialPanelPicture"), "hud_tutorial_trip");
    EXPECT_FALSE(Shown("tutorialPanelNext"));
    Tap("tutorialPanelPrev");
    EXPECT_TRUE(Shown("tutorialPanelNext"));

    // Closed on page 4, after five steps forward and one back. Reopening has to show page 0 and
    // its picture, not the page that was left.
    Tap("tutorialClose");
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Shown("tutorialPanel"));
    Tap("tutorialButton");
    runner.StepSeconds(0.6f);
    EXPECT_EQ(tutorial->PageIndex(), 0);
    EXPECT_EQ(SpriteOf("tutorialPanelPicture"), "hud_tutorial_walk");
}

TEST_F(HudTest, AReturningPlayerStartsWithoutTheTutorial) {
    // The counterpart of the first sign-in: the one difference is the flag StartGame puts into the
    // model.
    StartGame();
    EXPECT_FALSE(Shown("tutorialPanel"));
}

TEST_F(HudTest, TheVisionMissionPagesShowTheirDescriptions) {
    StartGame();
    Hud().SpecialUIManager->ToggleVisionMissionWindow();
    runner.StepSeconds(0.6f);
    ASSERT_TRUE(Shown("visionPanel"));
    // Searches for a word instead of comparing the whole text, so the wording of the description
    // can change without breaking the test.
    EXPECT_NE(TextOf("visionDesc").find("Visi"), std::string::npos);
    Tap("visionPanelNext");
    EXPECT_EQ(SpriteOf("visionPanelPicture"), "hud_misi");
    EXPECT_NE(TextOf("visionDesc").find("Misi"), std::string::npos);
    Tap("visionClose");
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Shown("visionPanel"));
}

TEST_F(HudTest, SettingsApplyAtOnceAndAreKept) {
    StartGame();
    Tap("settingButton");
    runner.StepSeconds(0.6f);
    EXPECT_EQ(SpriteOf("soundSwitch"), "hud_switch_on");
    Tap("soundSwitch");
    EXPECT_FALSE(AudioManager::Instance()->SoundOn());
    EXPECT_EQ(SpriteOf("soundSwitch"), "hud_switch_off");
    // Read back from the preferences, with no save or close of the window in between: the tap
    // itself has to store the value.
    EXPECT_EQ(engine::Prefs::GetInt("SoundOn"), 0);

    // Moving the slider in code must have the effect of a drag: the player's volume and the stored
    // preference both follow without a further call.
    Find("musicVolume")->GetComponent<engine::ui::Slider>()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(AudioManager::Instance()->bgmPlayer->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("BGMVOL"), 0.25f);
}

TEST_F(HudTest, TheInteractionWindowRunsConfirmThenItsCloseAction) {
    StartGame();
    std::vector<std::string> journal;
    // Opened before the window, because the missing portrait is reported while the window is being
    // filled. The window opens all the same.
    engine::LogCapture log;
    Hud().ShowConfirmInteraction(
        "no_such_face", "Bu Sari", "Resepsionis kantor pusat.",
        [&journal] { journal.push_back("confirm"); }, [&journal] { journal.push_back("close"); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unable to find sprite \"no_such_face\"."));
    runner.StepSeconds(0.3f);
    EXPECT_EQ(TextOf("interactionName"), "Bu Sari");
    EXPECT_EQ(TextOf("interactionDescription"), "Resepsionis kantor pusat.");
    Tap("interactionConfirm");
    runner.StepSeconds(0.3f);
    // The order is the point: the confirm action has to run before the close action, and each of
    // them once.
    EXPECT_EQ(journal, (std::vector<std::string>{"confirm", "close"}));
    EXPECT_FALSE(Shown("InteractionWindow"));
}

TEST_F(HudTest, EachQuestionOfTheSharedConfirmationStartsFromNoActions) {
    StartGame();
    UIPopupConfirm* confirm = UIGeneralController::GetUIPopupConfirm();
    bool staleCancelRan = false;
    // Leaves a cancel action behind on the popup that several questions share. The next question
    // must replace it, or cancelling that question would run an action of this one.
    confirm->SetActions(nullptr, [&staleCancelRan] { staleCancelRan = true; });
    Manager().ShowConfirmQuitPopup();
    runner.StepSeconds(0.4f);
    EXPECT_EQ(TextOf("popupConfirmText"), "Apakah anda yakin ingin keluar aplikasi?");
    Tap("popupConfirmCancel");
    EXPECT_FALSE(staleCancelRan);
    EXPECT_FALSE(runner.QuitRequested());

    auto& exit = engine::SceneObject::Create("Session").AddComponent<RecordingSessionExit>();
    // Lets the popup finish closing, so that the second question opens it afresh.
    runner.StepSeconds(0.4f);
    // Has the same name as the method of GameManager used above but asks another question: this
    // one logs out of the account, the other quits the application.
    Hud().SpecialUIManager->ShowConfirmQuitPopup();
    runner.StepSeconds(0.4f);
    EXPECT_EQ(TextOf("popupConfirmText"), "Apakah anda yakin ingin log out dari akun ini?");
    Tap("popupConfirmOk");
    EXPECT_EQ(exit.logouts, 1);
}

TEST_F(HudTest, TheWeeklyReportClosesFlatAndAClaimedMissionShowsItsDisabledButton) {
    StartGame();
    auto* weekly = Find("WeeklyReport")->GetComponent<UIWeeklyReport>();
    int closed = 0;
    weekly->OnYes = [&closed] { ++closed; };
    weekly->Open();
    runner.StepSeconds(0.3f);
    Tap("weeklyOk");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Shown("weeklyPanel"));
    // The panel ends with a height of 0, the flat state from which an opening animation can grow
    // it.
    EXPECT_EQ(Find("weeklyPanel")->GetTransform().LocalScale(), (engine::Vec3{1, 0, 1}));

    // A mission item made as a designer would: a claim button with a label and a slider.
    auto& item = world.CreateObjectWith<engine::ui::RectTransform>(
        "Mission", &Find("Windows")->GetTransform());
    auto& claim = world.CreateObjectWith<engine::ui::RectTransform>("Claim", &item.GetTransform());
    auto& claimButton = claim.AddComponent<engine::ui::Button>();
    world.CreateObjectWith<engine::ui::RectTransform>("Label", &claim.GetTransform())
        .AddComponent<engine::ui::Text>();
    auto& progress =
        world.CreateObjectWith<engine::ui::RectTransform>("Progress", &item.GetTransform());
    auto& slider = progress.AddComponent<engine::ui::Slider>();
    auto& mission = item.AddComponent<UIMissionObject>();
    // The fields a designer would fill in the scene are set by hand, and before Initialize, which
    // works on the button and the slider.
    mission.claimRewardButton = &claimButton;
    mission.progressSlider = &slider;
    MissionData data;
    data.Title = "Sapa tiga tamu";
    data.requiredAmount = 3;
    data.progressAmount = 2;
    mission.Initialize(data);
    EXPECT_FALSE(claim.ActiveSelf());
    // The slider holds the amount itself, 2 out of 3, not the fraction.
    EXPECT_FLOAT_EQ(slider.Value(), 2);
    EXPECT_FALSE(mission.ShowOnTop());
    // The same item is filled a second time, so Initialize has to undo the earlier state: the
    // button comes back, the slider goes, and the item moves to the bottom of the list.
    data.IsCompleted = data.RewardClaimed = true;
    mission.Initialize(data);
    EXPECT_TRUE(claim.ActiveSelf());
    EXPECT_FALSE(progress.ActiveSelf());
    EXPECT_FALSE(claimButton.Interactable());
    EXPECT_EQ(engine::ui::UiQuery::TextOf(claim), "Sudah diklaim");
    EXPECT_TRUE(mission.ShowOnBottom());
}

TEST_F(HudTest, TheBarsAndButtonsHideDuringAConversationAndComeBack) {
    StartGame();
    Hud().ToggleUIElements(false);
    // Hiding takes longer than showing, hence 1.2 s here and 0.7 s for the way back.
    runner.StepSeconds(1.2f);
    EXPECT_FALSE(Shown("TopPanel"));
    EXPECT_FALSE(Shown("BottomPanel"));
    EXPECT_FALSE(Shown("ButtonRecenter"));
    Hud().ToggleUIElements(true);
    runner.StepSeconds(0.7f);
    EXPECT_TRUE(Shown("TopPanel"));
    // Being active is not enough: the scale shows that the animation ran to its end and did not
    // leave the bar squashed.
    EXPECT_FLOAT_EQ(Find("TopPanel")->GetTransform().LocalScale().y, 1);
    EXPECT_EQ(Find("ButtonRecenter")->GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
}

// A conversation with a passer-by can be read through in a fraction of a second: the bars
// come back for good, not hidden again when the first toggle's wait runs out.
TEST_F(HudTest, BarsShownAgainWithinASecondOfHidingStayShown) {
    StartGame();
    // Both gaps are shorter than the second that hiding takes, one near its start and one past its
    // middle, so the bars are called back at two different points of it.
    for (float gap : {0.1f, 0.6f}) {
        Hud().ToggleUIElements(false);
        runner.StepSeconds(gap);
        Hud().ToggleUIElements(true);
        // Outlasts what remains of the first toggle's wait, so a late hide would have happened
        // before the checks.
        runner.StepSeconds(2);
        EXPECT_TRUE(Shown("TopPanel")) << "shown again after " << gap << " s";
        EXPECT_TRUE(Shown("BottomPanel")) << "shown again after " << gap << " s";
        EXPECT_TRUE(Shown("ButtonRecenter")) << "shown again after " << gap << " s";
        EXPECT_FLOAT_EQ(Find("TopPanel")->GetTransform().LocalScale().y, 1);
    }
}

}  // namespace
}  // namespace game
