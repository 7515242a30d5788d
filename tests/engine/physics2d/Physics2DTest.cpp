// 2D physics on real frame stepping: bodies moving their transforms, contacts and triggers
// with the other object's tag, delivered after the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2DEvents.h"
#include "engine/physics2d/Physics2DContent.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

/// Writes every 2D event its object receives as "<object> <event> <other tag>".
class ContactLog : public Component, public IContact2DHandler {
public:
    // Not owned. It has to be set before the first event arrives, since Write goes straight
    // through it; Object points it at the fixture's list.
    Lines* lines = nullptr;
    /// Disables the other collider on a trigger enter, from inside the handler.
    bool disableWhatEnters = false;
    void OnCollisionEnter2D(const Contact2DEvent& e) override { Write("CollisionEnter", e); }
    void OnCollisionExit2D(const Contact2DEvent& e) override { Write("CollisionExit", e); }
    void OnTriggerEnter2D(const Contact2DEvent& e) override {
        Write("TriggerEnter", e);
        if (disableWhatEnters && e.other) {
            e.other->SetEnabled(false);
        }
    }
    void OnTriggerExit2D(const Contact2DEvent& e) override { Write("TriggerExit", e); }

private:
    // Takes the tag from the event, not from e.other, so an exit can still be written when the
    // other object has been destroyed, as in the Parking test.
    void Write(const char* kind, const Contact2DEvent& e) {
        lines->push_back(Owner().Name() + " " + kind + " " + e.otherTag);
    }
};

// Every log a test creates writes into the one list here, so lines from different objects stand in
// the order they were delivered, and the tests compare that order too.
class Physics2DTest : public ::testing::Test {
protected:
    Physics2DTest() { world.Scenes().CreateScene("Minigame"); }

    SceneObject& Object(const std::string& name, Vec2 position, const std::string& tag) {
        SceneObject& o = world.CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition({position.x, position.y, 0});
        o.AddComponent<ContactLog>().lines = &events;
        return o;
    }
    template <class C>
    C& Still(const std::string& name, Vec2 position, const std::string& tag, bool trigger = false) {
        // Without a Rigidbody2D no body moves this object. A caller that changes size or points
        // later has to switch the collider off and on again itself, as the Ground, Valley and Ramp
        // tests do.
        C& c = Object(name, position, tag).template AddComponent<C>();
        c.isTrigger = trigger;
        // Fields set after AddComponent take effect when the collider is next enabled.
        c.SetEnabled(false);
        c.SetEnabled(true);
        return c;
    }
    Rigidbody2D& Ship(Vec2 position, Vec2 velocity) {
        SceneObject& o = Object("Ship", position, "MagneticShip_Ship");
        auto& body = o.AddComponent<Rigidbody2D>();
        // Without gravity the ship flies straight at its given speed, so the tests can work out
        // its place: 4 units a second for 0.5 s puts it at x = 2.
        body.gravityScale = 0;
        body.SetVelocity(velocity);
        o.AddComponent<CircleCollider2D>().radius = 0.25f;
        return body;
    }
    void StepSeconds(float seconds) {
        // Each frame lasts exactly one fixed step. The margin of 1e-4 absorbs the rounding of the
        // repeated addition, which could otherwise leave t just under the end and add a step: with
        // steps of 0.02 s, 0.5 s gives 25 of them.
        for (float t = 0; t < seconds - 1e-4f; t += world.fixedDeltaTime) {
            world.Step(world.fixedDeltaTime);
        }
    }
    Lines Take() { return std::exchange(events, {}); }

    World world;
    Lines events;
};

TEST_F(Physics2DTest, ABallFallsOntoTheGroundAndBothHearOfTheContact) {
    auto& ground = Still<BoxCollider2D>("Ground", {0, -1}, "Ground");
    ground.size = {10, 1};
    ground.SetEnabled(false);
    ground.SetEnabled(true);
    SceneObject& ball = Object("Ball", {0, 3}, "Ball");
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>();
    StepSeconds(0.5f);
    EXPECT_LT(ball.GetTransform().Position().y, 2.0f);  // the transform follows the body
    StepSeconds(2);
    // One enter for each side and no exit in the whole 2.5 s: a ball that bounced clear of the
    // ground or lost contact while resting would add lines.
    EXPECT_EQ(Take(), (Lines{"Ground CollisionEnter Ball", "Ball CollisionEnter Ground"}));
    // Resting on the ground's top (y = -0.5) by its radius.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0, 0.02f);
}

TEST_F(Physics2DTest, AShipCrossingACoinAndHittingAnObstacleReportsEachWithItsTag) {
    Still<CircleCollider2D>("Coin", {2, 0}, "MagneticShip_Coin", true);
    Still<BoxCollider2D>("Rock", {5, 0}, "MagneticShip_Obstacle");
    Rigidbody2D& ship = Ship({0, 0}, {4, 0});
    StepSeconds(0.5f);  // at x = 2: inside the coin
    EXPECT_EQ(Take(), (Lines{"Coin TriggerEnter MagneticShip_Ship",
                             "Ship TriggerEnter MagneticShip_Coin"}));
    StepSeconds(0.5f);  // through it: a trigger does not stop the ship
    EXPECT_EQ(Take(),
              (Lines{"Coin TriggerExit MagneticShip_Ship", "Ship TriggerExit MagneticShip_Coin"}));
    // The ship is at x = 4 now and its edge at 4.25, short of the rock's face at 4.5, so only the
    // coin could have slowed it.
    EXPECT_NEAR(ship.Velocity().x, 4, 1e-3f);
    StepSeconds(0.5f);
    EXPECT_EQ(Take(), (Lines{"Rock CollisionEnter MagneticShip_Ship",
                             "Ship CollisionEnter MagneticShip_Obstacle"}));
    EXPECT_LT(ship.GetTransform().Position().x, 4.3f);  // the rock's face is at 4.5
}

TEST_F(Physics2DTest, HandlersRunAfterTheStepSoTheyMayChangeColliders) {
    Still<BoxCollider2D>("Coin", {1, 0}, "MagneticShip_Coin", true);
    Rigidbody2D& ship = Ship({0, 0}, {5, 0});
    ship.GetComponent<ContactLog>()->disableWhatEnters = true;
    // The ship ends at x = 1.5, where its rear edge at 1.25 is still inside the coin, which
    // reaches from 0.5 to 1.5. So the exits below can come only from the disabling, not from the
    // ship flying out.
    StepSeconds(0.3f);
    // The coin's collider went away inside the handler; its exit follows on the next step.
    EXPECT_EQ(Take(),
              (Lines{"Coin TriggerEnter MagneticShip_Ship", "Ship TriggerEnter MagneticShip_Coin",
                     "Coin TriggerExit MagneticShip_Ship", "Ship TriggerExit MagneticShip_Coin"}));
}

TEST_F(Physics2DTest, DestroyingAShipInsideAZoneGivesTheZoneItsExit) {
    Still<BoxCollider2D>("Parking", {0, 0}, "MagneticShip_ParkingZone", true);
    Rigidbody2D& ship = Ship({0, 0}, {0, 0});
    StepSeconds(0.1f);
    Take();
    // The ship's log goes with the ship, so only the zone is left to report. Several steps follow,
    // to let the destroy take effect and the exit come after it.
    Destroy(&ship.Owner());
    StepSeconds(0.1f);
    EXPECT_EQ(Take(), (Lines{"Parking TriggerExit MagneticShip_Ship"}));
}

TEST_F(Physics2DTest, CodeSetsVelocityTurnAndPlace) {
    Rigidbody2D& ship = Ship({0, 0}, {1, 0});
    ship.SetAngularVelocity(90);
    StepSeconds(1);
    EXPECT_NEAR(ship.GetTransform().Position().x, 1, 1e-3f);
    EXPECT_NEAR(ship.GetTransform().EulerAngles().z, 90, 0.5f);
    EXPECT_NEAR(ship.AngularVelocity(), 90, 1e-3f);
    // Placing the transform in code moves the body there; it goes on from that place.
    ship.GetTransform().SetPosition({-5, 2, 0});
    ship.SetAngularVelocity(0);
    StepSeconds(1);
    // Placing the body leaves its velocity of 1 alone, so a further second carries it from -5 to
    // -4, while y stays at the new 2.
    EXPECT_NEAR(ship.GetTransform().Position().x, -4, 1e-3f);
    EXPECT_NEAR(ship.GetTransform().Position().y, 2, 1e-3f);
}

TEST_F(Physics2DTest, ABodyAtRestThatCodePlacesIntoCollidersHearsOfThem) {
    Still<CircleCollider2D>("Coin", {3, 0}, "MagneticShip_Coin", true);
    Still<BoxCollider2D>("Rock", {6, 0}, "MagneticShip_Obstacle");
    Rigidbody2D& ship = Ship({0, 0}, {0, 0});
    StepSeconds(2);  // long enough to fall asleep
    // Nothing but this placement can wake the body: its velocity is zero and no collider has
    // touched it so far.
    ship.GetTransform().SetPosition({3, 0, 0});
    StepSeconds(0.1f);
    EXPECT_EQ(Take(), (Lines{"Coin TriggerEnter MagneticShip_Ship",
                             "Ship TriggerEnter MagneticShip_Coin"}));
    ship.GetTransform().SetPosition({5.6f, 0, 0});
    StepSeconds(0.1f);
    // The rock's face is at 5.5, so the ship starts inside it and gets pushed out. The coin's
    // exits are in this batch as well, hence a search for the one line instead of a full
    // comparison.
    Lines events = Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "Ship CollisionEnter MagneticShip_Obstacle"),
              events.end());
}

TEST_F(Physics2DTest, EdgesAndPolygonsStopABallAndABadPolygonIsReported) {
    // A V of two edges holds the ball (it rolls to and fro in it).
    auto& valley = Still<EdgeCollider2D>("Valley", {0, 0}, "MagneticShip_MapEdge");
    valley.points = {{-4, 4}, {0, 0}, {4, 4}};
    valley.SetEnabled(false);
    valley.SetEnabled(true);
    SceneObject& ball = Object("Ball", {1, 3}, "Ball");
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().radius = 0.2f;
    StepSeconds(4);
    Vec3 at = ball.GetTransform().Position();
    // The slopes are y = |x|, so a ball touching both has its centre at 0.2 times the root of 2,
    // about 0.28 above the tip. Lower means it sank into an edge; the next check, |x| below y,
    // means it is still between them.
    EXPECT_GT(at.y, 0.2f * std::sqrt(2.0f) - 0.02f);
    EXPECT_LT(std::fabs(at.x), at.y);
    EXPECT_EQ(Take(),
              (Lines{"Valley CollisionEnter Ball", "Ball CollisionEnter MagneticShip_MapEdge"}));

    auto& ramp = Still<PolygonCollider2D>("Ramp", {10, 0}, "Ground");
    // Points are relative to the object, so the slope runs from (8, 0) to (12, 2) and is 1.5 high
    // at x = 11, where the box falls from 4. With a gravity near 9.8 it lands after about 0.7 s,
    // within the second stepped below.
    ramp.points = {{-2, 0}, {2, 0}, {2, 2}};
    ramp.SetEnabled(false);
    ramp.SetEnabled(true);
    SceneObject& box = Object("Box", {11, 4}, "Box");
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>().size = {0.2f, 0.2f};
    StepSeconds(1);
    Lines lines = Take();
    ASSERT_GE(lines.size(), 2u);  // it may bounce on after the first touch
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 2),
              (Lines{"Ramp CollisionEnter Box", "Box CollisionEnter Ground"}));

    LogCapture log;
    auto& flat = Still<PolygonCollider2D>("Flat", {0, 0}, "Ground");
    // Three points are enough in number, but they lie on one line and enclose nothing. Enabling
    // the collider is what reports it; no step is run.
    flat.points = {{0, 0}, {1, 0}, {2, 0}};
    flat.SetEnabled(false);
    flat.SetEnabled(true);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "[Collider2D] Flat: a polygon needs 3 to 8 points that enclose an area"));
}

TEST_F(Physics2DTest, ContentFilesBuildBodiesAndNameABadField) {
    ContentPack& pack = world.Service<ContentPack>();
    pack.SetRoot(std::string(DERMAGA_TEST_DIR) + "/fixtures");
    RegisterPhysics2DTypes(pack.Components());
    auto made = pack.Instantiate(pack.Assets().Get<SceneTemplate>("Boat").Value());
    ASSERT_TRUE(made.Ok()) << made.Message();
    auto* body = made.Value()->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType, Rigidbody2D::BodyType::Kinematic);
    EXPECT_FLOAT_EQ(body->gravityScale, 0);
    auto* hull = made.Value()->GetComponent<PolygonCollider2D>();
    EXPECT_EQ(hull->points.size(), 3u);
    EXPECT_EQ(hull->AttachedRigidbody(), body);
    auto* sail = made.Value()->GetTransform().GetChild(0)->Owner().GetComponent<BoxCollider2D>();
    EXPECT_TRUE(sail->isTrigger);
    // The sail sits on a child object, yet belongs to the body on its parent.
    EXPECT_EQ(sail->AttachedRigidbody(), body);

    LogCapture log;
    auto bad = pack.Instantiate(pack.Assets().Get<SceneTemplate>("BadBoat").Value());
    // Loading the bad template succeeds; only building it fails, and the message has to lead to
    // the exact field and list the accepted values.
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.Message().find("templates/BadBoat.template.json: object 'boat', component "
                                 "'Rigidbody2D', field 'bodyType': 'Floating' is not one of "
                                 "Dynamic, Kinematic, Static"),
              std::string::npos)
        << bad.Message();
}

}  // namespace
}  // namespace engine
