/*
 * Sails the magnet-steered ship over one chosen map and checks the steering, the scoring and the
 * ways a ship is lost. OpenMap cuts the template list down to the named map before the start,
 * after which the manager holds the current template and the ship in Player. The tests put the
 * ship close to a coin, a rock, the parking zone or the edge and step frames until the score
 * changes or Player is empty. Each loss or arrival leads to a new ship, so Ship() has to be asked
 * again instead of keeping a reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/magnetship/Boat.h"
#include "game/minigames/magnetship/GameManager.h"
#include "game/minigames/magnetship/References.h"
#include "game/minigames/magnetship/Template.h"
#include "game/ui/Linker.h"

namespace game::testing {
namespace {

using MagnetShip::Boat;
using MagnetShip::GameManager;

/// The magnet-ship scene on one map layout.
class ShipScene : public GameScene {
protected:
    void OpenMap(const std::string& map) {
        Open("Minigame_ZEL_3");
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        auto* refs = world.FindObjectOfType<MagnetShip::References>();
        // Done before Start, so that the run has no other map to choose. The count check then
        // catches a name that fits no map or several.
        std::erase_if(refs->TemplateList, [&](const auto& t) { return t->Name() != map; });
        ASSERT_EQ(refs->TemplateList.size(), 1u) << map;
        Start();
        ASSERT_TRUE(manager->Player);
    }
    // Needs a ship on the map: in the two seconds between ships Player is empty and must not be
    // dereferenced.
    Boat& Ship() { return *manager->Player; }
    engine::SceneObject& Magnet(int index) {
        return *manager->CurrentTemplate()->ControlPoints[index];
    }
    /// Puts the ship at a point of the map, heading `degrees`.
    void Place(engine::Vec2 at, float degrees) {
        // Both values are local to the ship's parent. Heading 0 points to the right and 90 up, so
        // a ship placed at 0 sails towards larger x.
        Ship().GetTransform().SetLocalPosition({at.x, at.y, 0});
        Ship().GetTransform().SetLocalEulerAngles({0, 0, degrees});
    }
    /// The screen point over a point of the map.
    engine::Vec2 ScreenOf(engine::Vec2 local) {
        // Goes through the map's transform, so its position and scale are included. The result
        // serves as a screen point because the fixture has one canvas unit a pixel.
        engine::Vec3 world3 =
            manager->CurrentTemplate()->GetTransform().TransformPoint({local.x, local.y, 0});
        return {world3.x, world3.y};
    }
    // The angle is read from 0 up to 360, so a ship turned 10 degrees below the horizontal gives
    // 350 and not -10.
    float Heading() { return Ship().GetTransform().LocalEulerAngles().z; }
    // A hidden line is not found by the search, so this tells shown from hidden and not only
    // whether a line was ever made.
    bool LineShown() { return world.FindObjectOfType<Linker>() != nullptr; }

    GameManager* manager = nullptr;
};

TEST_F(ShipScene, HoldingThePointerTiesTheNearestMagnetAndTurnsTheShipToIt) {
    OpenMap("ShipMap_Sibuk");
    Place({-800, 0}, 0);
    // Between magnets 0 (-560, 330) and 1 (-560, -330), exactly as far from both.
    int finger = runner.NewFingerId();
    runner.Input().TouchDown(finger, ScreenOf({-560, 0}));
    runner.Step();
    EXPECT_EQ(manager->CurrentControlPoint(), &Magnet(0)) << "on a tie the first listed";
    EXPECT_TRUE(LineShown());
    runner.Step();
    {
        Linker* line = world.FindObjectOfType<Linker>();
        auto* rect = line->Owner().GetTransformAs<engine::ui::RectTransform>();
        engine::Vec3 ship = Ship().GetTransform().LocalPosition();
        engine::Vec3 magnet = Magnet(0).GetTransform().LocalPosition();
        // The line runs between them, short of each end by its margin.
        engine::Vec3 middle = (ship + magnet) / 2;
        EXPECT_NEAR(rect->LocalPosition().x, middle.x, 0.5f);
        EXPECT_NEAR(rect->LocalPosition().y, middle.y, 0.5f);
        float dx = ship.x - magnet.x, dy = ship.y - magnet.y;
        // From (-800, 0) to magnet 0 the distance is about 408; the margin comes off once at each
        // end. Ship, magnet and line are all compared in local positions.
        EXPECT_NEAR(rect->Size().x, std::sqrt(dx * dx + dy * dy) - 2 * line->Margin, 1);
    }
    // The magnet lies about 54 degrees up from the starting point, so after 20 frames the heading
    // has to be clearly above 0 but below 90.
    runner.Step(20);
    EXPECT_GT(Heading(), 5) << "turning up, towards magnet 0";
    EXPECT_LT(Heading(), 90);
    runner.Input().TouchUp(finger, ScreenOf({-560, 0}));
    runner.Step();
    EXPECT_FALSE(LineShown()) << "released: the line is hidden";
    float sailing = Heading();
    runner.Step(10);
    EXPECT_NEAR(Heading(), sailing, 0.01f) << "no turning without a magnet";

    // A new touch near magnet 1 ties that one; the ship turns down.
    finger = runner.NewFingerId();
    // The finger is about 36 units from magnet 1 and 630 from magnet 0, so there is no tie here.
    runner.Input().TouchDown(finger, ScreenOf({-540, -300}));
    runner.Step();
    EXPECT_EQ(manager->CurrentControlPoint(), &Magnet(1));
    runner.Step(30);
    float now = Heading();
    // Turning down lowers the heading. Once it passes 0 it reads as a value near 360, so either a
    // smaller angle or one above 180 counts.
    EXPECT_TRUE(now > 180 || now < sailing) << now;
    runner.Input().TouchUp(finger, ScreenOf({-540, -300}));
    runner.Step();
}

TEST_F(ShipScene, TheTurnRateGrowsWithSpeedAndNearness) {
    OpenMap("ShipMap_Teluk");
    struct Case {
        float speed, factor, distance, degrees;
    };
    // t = speed / distance x factor x frame time (1/60 s) of the 90 degrees to the magnet.
    const Case cases[] = {{40, 1.5f, 60, 1.5f},
                          {40, 1.5f, 30, 3},
                          {80, 1.5f, 60, 3},
                          {40, 3, 60, 3},
                          {40, 1.5f, 0.5f, 90}};
    // First row: 40 / 60 x 1.5 / 60 is 1/60, and that part of 90 degrees is 1.5. In the last row t
    // comes to 2 and is held at 1, so the ship turns the full 90 degrees and not past the magnet.
    for (const Case& c : cases) {
        // Every case starts again from heading 0, since a turn builds on the heading before it. No
        // frame is stepped in the loop, so the ship does not sail away in between.
        Place({0, 0}, 0);
        Ship().SetSettings(c.speed, c.factor);
        Ship().RotateToPoint({0, c.distance, 0});
        EXPECT_NEAR(Heading(), c.degrees, 0.02f) << c.speed << " " << c.factor << " " << c.distance;
    }
}

TEST_F(ShipScene, ACoinThenTheParkingZoneScoresHalfAndWholeAndTheNextShipComes) {
    OpenMap("ShipMap_Teluk");
    ASSERT_NE(Find("Koin0"), nullptr);  // at (-420, -180)
    // The ship starts 120 units left of the coin and heads straight for it.
    Place({-540, -180}, 0);
    ASSERT_TRUE(runner.StepUntil([this] { return run->score == 50; }, 120));
    runner.Step();
    EXPECT_EQ(world.FindObject("Koin0"), nullptr) << "the coin is taken";
    EXPECT_TRUE(manager->Player) << "the ship sails on";

    Place({720, 300}, 0);  // the parking zone
    ASSERT_TRUE(runner.StepUntil([this] { return !manager->Player; }, 30));
    // The 50 of the coin plus 100 for parking.
    EXPECT_EQ(run->score, 150);
    EXPECT_EQ(TextOf("scoreValue"), "150");
    // Together the two waits make 2.2 seconds, with one check before and one after the two-second
    // pause.
    runner.StepSeconds(1.5f);
    EXPECT_FALSE(manager->Player) << "two seconds without a ship";
    runner.StepSeconds(0.7f);
    EXPECT_TRUE(manager->Player) << "then the next one";
}

TEST_F(ShipScene, ARockWrecksTheShipAndTheScoreStopsAtZero) {
    OpenMap("ShipMap_Teluk");
    // Low enough for the penalty to run into the limit at zero.
    run->score = 30;
    Place({-300, 120}, 0);  // a rock of radius 70 at (-120, 120) ahead
    ASSERT_TRUE(runner.StepUntil([this] { return !manager->Player; }, 120));
    EXPECT_EQ(run->score, 0);
    EXPECT_NE(world.FindObject("Effect"), nullptr) << "the wreck's splash";
    runner.StepSeconds(2.1f);
    EXPECT_TRUE(manager->Player);
}

TEST_F(ShipScene, LeavingThePlayableAreaLosesTheShip) {
    OpenMap("ShipMap_Teluk");
    run->score = 120;
    // Sails right, out of the playable area; the loss costs 50 of the 120 points.
    Place({860, -100}, 0);
    ASSERT_TRUE(runner.StepUntil([this] { return !manager->Player; }, 180));
    EXPECT_EQ(run->score, 70);
}

TEST_F(ShipScene, TimeRunningOutRemovesShipAndMapWithoutAPenalty) {
    OpenMap("ShipMap_Teluk");
    run->score = 120;
    Place({860, -100}, 0);  // about to leave the map
    run->CountDown = 1;
    runner.StepSeconds(1.1f);
    ASSERT_TRUE(run->IsGameOver());
    // With the 1.1 seconds before, this is longer than the 180 frames in which the same start
    // loses the ship in the test above. A ship left on the map would therefore have cost its 50
    // points by now.
    runner.StepSeconds(2);
    EXPECT_EQ(run->score, 120);
    EXPECT_EQ(world.FindObjectOfType<Boat>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<MagnetShip::Template>(), nullptr);
    EXPECT_EQ(TextOf("finalScore"), "120");
}

}  // namespace
}  // namespace game::testing
