/*
 * Sends trains through the switches of one railway level and checks routing, scoring, departure
 * times, the pause and the clearing at game over. OpenLevel keeps a single level and sets the gaps
 * between trains before the start, and the first train leaves with the start. Send gives the train
 * on the rails a goal and steps until it is gone; NextTrain then waits for the following one. The
 * switches alone decide where a train ends, while its finalDestination decides whether that
 * arrival scores.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Transform.h"
#include "game/minigames/train/Train.h"
#include "game/minigames/train/TrainManager.h"
#include "game/minigames/train/TrainSpawner.h"
#include "game/minigames/train/TwoWayJunction.h"

namespace game::testing {
namespace {

using STATION = Station::STATION;

/// The train-routing scene with one level chosen and trains far enough apart that each
/// arrives before the next leaves the depot.
class TrainScene : public GameScene {
protected:
    // With both gaps at 30 the random wait is always 30 seconds, longer than the 20 that Send
    // allows a train for its trip.
    void OpenLevel(const std::string& level, float minGap = 30, float maxGap = 30) {
        Open("Minigame_ZEL_2");
        manager = TrainManager::instance();
        ASSERT_NE(manager, nullptr);
        std::erase_if(manager->Levels, [&](const auto& l) { return l->Name() != level; });
        ASSERT_EQ(manager->Levels.size(), 1u) << level;
        manager->minTimeSpawn = minGap;
        manager->maxTimeSpawn = maxGap;
        Start();
        // The spawner is removed together with the level at game over, so this pointer must not be
        // used after that.
        spawner = world.FindObjectOfType<TrainSpawner>();
        ASSERT_NE(spawner, nullptr);
    }
    std::vector<Train*> Trains() { return world.FindObjectsOfType<Train>(); }
    // Gives null when the object is missing or is not a switch, so callers check it before use.
    TwoWayJunction* Switch(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o ? o->GetComponent<TwoWayJunction>() : nullptr;
    }
    /// Sets the goal of the train now on the rails and steps until it has arrived somewhere.
    void Send(STATION goal) {
        std::vector<Train*> trains = Trains();
        ASSERT_EQ(trains.size(), 1u);
        // The goal is set before ChangeColor, so that the train takes the colour of the new goal.
        trains[0]->finalDestination = goal;
        trains[0]->ChangeColor();
        ASSERT_TRUE(runner.StepUntil([this] { return Trains().empty(); }, 60 * 20));
    }
    /// Steps until the next train has left the depot.
    void NextTrain() {
        // Call it with empty rails: a train still under way would satisfy the condition at once.
        // The limit of 40 seconds leaves room beyond the 30-second gap.
        ASSERT_TRUE(runner.StepUntil([this] { return Trains().size() == 1; }, 60 * 40));
    }

    TrainManager* manager = nullptr;
    TrainSpawner* spawner = nullptr;
};

TEST_F(TrainScene, TrainsGoWhereTheSwitchesSendThemAndScoreByTheStationColour) {
    OpenLevel("TrainLevel_Timur");
    // Lanes as built: j1 on to j2, j2 on to the red station.
    Send(STATION::RED);
    EXPECT_EQ(run->score, 50);
    EXPECT_EQ(run->combo, 1);
    EXPECT_EQ(TextOf("scoreValue"), "50");

    // j1 and j3 switched: the next train ends at the yellow station.
    Tap("j1");
    Tap("j3");
    NextTrain();
    Send(STATION::YELLOW);
    EXPECT_EQ(run->score, 105) << "50 + 5 for a combo of one";
    NextTrain();
    // No switch was tapped since the last train, so this one takes the same way to yellow.
    Send(STATION::YELLOW);
    EXPECT_EQ(run->score, 165) << "50 + 10 for a combo of two";

    // A train bound for red reaches yellow: 30 off and the combo gone.
    NextTrain();
    Send(STATION::RED);
    EXPECT_EQ(run->score, 135);
    EXPECT_EQ(run->combo, 0);
    // Wrong arrivals count too: three right ones and one wrong.
    EXPECT_EQ(manager->TrainArrivedCount, 4);
}

TEST_F(TrainScene, AWrongArrivalNeverTakesTheScoreBelowZero) {
    OpenLevel("TrainLevel_Timur");
    // A wrong arrival takes 30, so 20 would become -10 without the limit. The lanes as built lead
    // to red, which makes blue a wrong goal.
    run->score = 20;
    Send(STATION::BLUE);
    EXPECT_EQ(run->score, 0);
    EXPECT_EQ(run->combo, 0);
    EXPECT_EQ(world.FindObject("Effect") != nullptr, true) << "the wrong-arrival effect";
}

TEST_F(TrainScene, ATrainPastASwitchKeepsItsRoute) {
    OpenLevel("TrainLevel_Timur");
    std::vector<Train*> trains = Trains();
    ASSERT_EQ(trains.size(), 1u);
    trains[0]->finalDestination = STATION::RED;
    engine::SceneObject* j2 = Find("j2");
    // The train heads for j2 only once it has left j1, so the tap below comes too late to change
    // its way.
    ASSERT_TRUE(runner.StepUntil([&] { return trains[0]->destination == j2; }, 600));
    Tap("j1");  // the train is between j1 and j2 now
    ASSERT_TRUE(runner.StepUntil([this] { return Trains().empty(); }, 60 * 20));
    EXPECT_EQ(run->score, 50);
}

TEST_F(TrainScene, TappingAThreeLaneSwitchCyclesItsLanesAndTurnsTheArrow) {
    OpenLevel("TrainLevel_PetiKemas");
    TwoWayJunction* j1 = Switch("j1");
    ASSERT_NE(j1, nullptr);
    // The list holds the sides that have a lane, and currentLaneIndex is a place in this list, not
    // a side number. Index 2 therefore means side 3, the bottom, with the arrow at 270 degrees.
    EXPECT_EQ(j1->availableJunction, (std::vector<int>{0, 1, 3})) << "left, top, bottom";
    engine::Transform& arrow = j1->Crossbar->GetTransform();
    struct Step {
        int lane;
        float arrowDegrees;
        const char* next;
    };
    // One tap a row, starting from index 0. The third tap wraps from 2 back to 0, and the fourth
    // shows that the cycle goes on.
    const Step steps[] = {{1, 90, "c1"}, {2, 270, "yellow"}, {0, 180, "j2"}, {1, 90, "c1"}};
    for (const Step& step : steps) {
        Tap("j1");
        EXPECT_EQ(j1->currentLaneIndex, step.lane);
        EXPECT_NEAR(arrow.LocalEulerAngles().z, step.arrowDegrees, 0.01f);
        EXPECT_EQ(j1->NextNode(), Find(step.next));
    }
}

TEST_F(TrainScene, ARunSendsTrainLimitTrainsAfterRandomWaits) {
    OpenLevel("TrainLevel_Stasiun", 3, 5);
    spawner->TrainLimit = 2;
    EXPECT_EQ(Trains().size(), 1u) << "the first train leaves at the start";
    // Start has already used half a second, so this check falls at about 2.9 seconds, before the
    // shortest wait of 3. The next one falls at about 5.1, after the longest wait of 5.
    runner.StepSeconds(2.4f);
    EXPECT_EQ(spawner->trainCount, 0);
    runner.StepSeconds(2.2f);
    EXPECT_EQ(spawner->trainCount, 1);
    EXPECT_EQ(Trains().size(), 2u) << "the second one after the wait";
    // Longer than two more waits of at most 5 seconds, so a further train would have had time to
    // leave.
    runner.StepSeconds(12);
    EXPECT_EQ(spawner->trainCount, 2) << "no third train";
    EXPECT_LE(Trains().size(), 2u);
}

TEST_F(TrainScene, PauseFreezesTimeAfterThePanelOpensAndResumeRestoresItAtOnce) {
    OpenLevel("TrainLevel_Timur");
    Tap("pauseButton");
    runner.StepSeconds(0.1f);
    // Time still runs 0.1 seconds after the tap and stands still by 0.4.
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "the pause panel still opens";
    runner.StepSeconds(0.3f);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    engine::Vec3 frozen = Trains()[0]->GetTransform().Position();
    runner.StepSeconds(1);
    EXPECT_EQ(Trains()[0]->GetTransform().Position(), frozen);
    Tap("resumeButton");
    // Checked after only the one frame that Tap steps, so time must run again without waiting for
    // the panel to close.
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(TrainScene, GameOverRemovesTheLevelWithItsTrainsUnscored) {
    OpenLevel("TrainLevel_Timur");
    runner.StepSeconds(1);
    // Makes sure a train is still on the rails, so that the game over has one to remove.
    ASSERT_EQ(Trains().size(), 1u);
    run->GameOver();
    runner.Step();
    EXPECT_TRUE(Trains().empty());
    EXPECT_EQ(manager->CurLevel(), nullptr);
    EXPECT_EQ(run->score, 0);
    EXPECT_EQ(world.FindObjectOfType<TrainSpawner>(), nullptr);
}

}  // namespace
}  // namespace game::testing
