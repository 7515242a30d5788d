/*
 * Checks how a working day is used up and ended. ProgressManager charges minutes to the shared
 * model, and the day is over when either the minutes or the answered questions reach their limit.
 * Ending it opens the HUD's report if there is one and otherwise moves straight to the next day.
 * The fixture creates only the ProgressManager; a test adds the recording HUD itself, since a
 * missing HUD and a HUD without a report are cases of their own. The play clock, which runs on
 * real time, is checked here too.
 */
#include "CoreTestSupport.h"
#include "engine/core/Time.h"
#include "game/core/DayCycle.h"
#include "game/core/PlayTimeCounter.h"
#include "game/core/ProgressManager.h"

namespace game {
namespace {

using testing::RecordingHud;

class DayCycle : public testing::CoreTest {
protected:
    DayCycle() : progress(engine::SceneObject::Create("Progress").AddComponent<ProgressManager>()) {
        // This first frame also sets the model's day to 1, the number that later expectations
        // count from.
        Step();
    }
    RecordingHud& AddHud(bool hasReport) {
        auto& hud = engine::SceneObject::Create("Hud").AddComponent<RecordingHud>();
        hud.hasReport = hasReport;
        Step();
        return hud;
    }

    ProgressManager& progress;
};

TEST_F(DayCycle, AnActionIsRefusedOnlyWhenTheDayWasAlreadyUsedUp) {
    // CurrentEnergy counts minutes used, not minutes left: `inversed` true adds to it and false
    // gives minutes back. Only the starting value decides, so 470 + 20 may end at 490 while 480 +
    // 5 is refused. Giving back at 0 is refused as well, and unreadable text counts as 0 minutes
    // in an action that is still allowed.
    struct Case {
        int start;
        const char* minutes;
        bool inversed;
        bool allowed;
        int end;
    };
    const Case cases[] = {
        {470, "20", true, true, 490},  // crosses 16:00 and is still performed
        {480, "5", true, false, 480}, {500, "1", true, false, 500}, {479, "abc", true, true, 479},
        {0, "30", true, true, 30},    {30, "10", false, true, 20},  {0, "10", false, false, 0},
    };
    RecordingHud& hud = AddHud(true);
    for (const Case& c : cases) {
        Model().CurrentEnergy = c.start;
        int refreshes = hud.refreshes;
        EXPECT_EQ(progress.UseEnergy(c.minutes, c.inversed), c.allowed)
            << c.start << " + " << c.minutes;
        EXPECT_EQ(Model().CurrentEnergy, c.end);
        EXPECT_EQ(hud.refreshes, refreshes + (c.allowed ? 1 : 0));
    }
}

TEST_F(DayCycle, TheClockReadsMinutesFromEightOClock) {
    // The clock is not capped at the end of the day: 490 minutes are 8 h 10 min after 08:00, hence
    // 16:10.
    const std::pair<int, const char*> cases[] = {
        {0, "08:00"}, {65, "09:05"}, {420, "15:00"}, {480, "16:00"}, {490, "16:10"}};
    for (auto [minutes, text] : cases) {
        EXPECT_EQ(ClockText(minutes), text);
    }
}

TEST_F(DayCycle, AConversationPastTheBudgetEndsTheDayWithTheReport) {
    RecordingHud& hud = AddHud(true);
    Model().CurrentEnergy = 470;
    ASSERT_TRUE(progress.UseEnergy("20", true));
    EXPECT_EQ(ClockText(Model().CurrentEnergy), "16:10");
    ASSERT_TRUE(IsDayOver(Model(), progress.MaxEnergyPerDay));
    EndWorkingDay();
    EXPECT_EQ(hud.reportsOpened, 1);
    EXPECT_EQ(Model().CurrentDay, 1) << "the report's confirm starts the next day";

    EXPECT_FALSE(progress.UseEnergy("20", true));
    // Opening the report does not change the model, so each further call on the same finished day
    // opens it again.
    EndWorkingDay();
    EXPECT_EQ(hud.reportsOpened, 2);
    EXPECT_EQ(Model().CurrentEnergy, 490) << "nothing is spent on a refused action";
}

TEST_F(DayCycle, TheSessionQuotaAlsoEndsTheDay) {
    // 100 minutes are far below the 480 passed in, which leaves the answer count alone to decide.
    Model().CurrentEnergy = 100;
    Model().AnsweredQuestion = 99;
    EXPECT_FALSE(IsDayOver(Model(), 480));
    Model().AnsweredQuestion = 100;
    EXPECT_TRUE(IsDayOver(Model(), 480));
}

TEST_F(DayCycle, WithoutAHudNothingHappensAndWithoutAReportTheDayChangesAtOnce) {
    // The minutes are used up already, so what stops the first call is only the absence of a HUD.
    Model().CurrentEnergy = 480;
    EndWorkingDay();
    EXPECT_EQ(Model().CurrentDay, 1);
    EXPECT_EQ(Model().CurrentEnergy, 480);

    RecordingHud& hud = AddHud(false);
    EndWorkingDay();
    EXPECT_EQ(hud.reportsOpened, 0);
    EXPECT_EQ(Model().CurrentDay, 2);
    EXPECT_EQ(Model().CurrentEnergy, 0);
}

TEST_F(DayCycle, ResettingStartsTheNextDaySavesAndSendsThePlayerHome) {
    // Each pair holds the day before the reset and the name index after it. The index is no plain
    // remainder of the day: new days 5 and 7 both give 0, while new day 6 gives 6.
    const std::pair<int, int> cases[] = {{4, 0}, {5, 6}, {6, 0}, {7, 1}};
    RecordingHud& hud = AddHud(true);
    for (auto [day, nameIndex] : cases) {
        Model().CurrentDay = day;
        Model().CurrentEnergy = 490;
        Model().CurrentStamina = 3;
        int refreshes = hud.refreshes;
        engine::LogCapture log;
        progress.ResetEnergy();
        EXPECT_EQ(Model().CurrentDay, day + 1);
        EXPECT_EQ(Model().CurrentDayNameIndex, nameIndex) << "from day " << day;
        EXPECT_EQ(Model().CurrentEnergy, 0);
        EXPECT_EQ(Model().CurrentStamina, 100);
        // No home map exists in this test, so the warning is the evidence that the player was to
        // be sent there.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Home Map is not found."));
        EXPECT_EQ(hud.refreshes, refreshes + 1);
    }
    // A new model reads the binary file; day 8 is what the last case, 7 + 1, left there.
    GameData& restored = FreshModel();
    ASSERT_TRUE(restored.LoadFromDevice(true));
    EXPECT_EQ(restored.CurrentDay, 8) << "the new day was saved";
}

TEST_F(DayCycle, TheReportsConfirmEndsTheRunOnDay30OrAfterTheSecondSession) {
    struct Case {
        int day, session, answered;
        DayEndOutcome outcome;
    };
    // The end of the run takes precedence: day 31 in session 2 with 100 answers also meets the
    // conditions for AssessmentComplete but yields EndOfRun.
    const Case cases[] = {
        {30, 1, 10, DayEndOutcome::EndOfRun},
        {31, 2, 100, DayEndOutcome::EndOfRun},
        {29, 2, 100, DayEndOutcome::AssessmentComplete},
        {29, 2, 99, DayEndOutcome::NextDay},
        {29, 1, 100, DayEndOutcome::NextDay},
    };
    for (const Case& c : cases) {
        Model().CurrentDay = c.day;
        Model().SessionId = c.session;
        Model().AnsweredQuestion = c.answered;
        EXPECT_EQ(DecideDayEnd(Model()), c.outcome)
            << "day " << c.day << ", session " << c.session << ", " << c.answered;
    }
    EXPECT_EQ(DayEndMessage(DayEndOutcome::EndOfRun),
              "Anda telah sampai pada hari ke 30. \n Terimakasih telah bermain.");
    EXPECT_EQ(DayEndMessage(DayEndOutcome::AssessmentComplete),
              "Permainan telah selesai. \n Terimakasih telah bermain.");
    EXPECT_EQ(NextDayLoadingScreenIndex(5), 0);
    EXPECT_EQ(NextDayLoadingScreenIndex(6), 1);
    EXPECT_EQ(NextDayLoadingScreenIndex(10), 0);
    EXPECT_EQ(NextDayLoadingScreenIndex(29), 1);
}

TEST_F(DayCycle, ThePlayClockCountsWholeRealSecondsAndDropsTheExcess) {
    PlayTimeCounter counter;
    Model().PlayDuration = 0;
    Model().StartTimeRecord = false;
    // These two seconds must not be kept for later, or the first reading below would be 2 instead
    // of 0.
    world.Step(2.0f);
    counter.UpdateTimer();
    EXPECT_EQ(Model().PlayDuration, 0) << "not counting before the game starts";

    Model().StartTimeRecord = true;
    engine::Time::SetTimeScale(0);  // a paused minigame does not stop the clock
    std::vector<std::int64_t> seen;
    for (int frame = 0; frame < 6; ++frame) {
        world.Step(0.6f);
        counter.UpdateTimer();
        seen.push_back(Model().PlayDuration);
    }
    // Two frames of 0.6 s make 1.2 s, which counts one second and discards 0.2. After the fifth
    // frame 3.0 s have passed, yet the clock reads 2; with the remainder carried over it would be
    // ahead.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 1, 2, 2, 3}));
}

}  // namespace
}  // namespace game
