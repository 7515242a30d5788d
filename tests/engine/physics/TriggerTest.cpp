// Trigger volumes on real frame stepping: the events, their order, what a collider that
// leaves the world while inside leaves behind, and no event before a handler's Start.
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Mesh.h"

namespace engine::physics_test {
namespace {

TEST_F(PhysicsTest, EnterStayExitReachBothObjectsAsTheTransformMoves) {
    Zone("Portal", {0, 0, 0});
    SceneObject& rig = world.CreateObject("Rig");
    rig.GetTransform().SetPosition({10, 0, 0});
    // The collider sits on a child: moving the parent moves it, with nothing to synchronise.
    SceneObject& body = world.CreateObject("Player", &rig.GetTransform());
    body.SetTag("Player");
    body.AddComponent<TriggerLog>().lines = &events;
    body.AddComponent<CapsuleCollider>();

    Step();
    EXPECT_EQ(Take(), Lines{});
    rig.GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Portal Enter Player", "Player Enter Zone"}));
    Step(2);
    EXPECT_EQ(Take(), (Lines{"Portal Stay Player", "Player Stay Zone", "Portal Stay Player",
                             "Player Stay Zone"}));
    rig.GetTransform().SetPosition({0, 0, 3});
    Step();
    EXPECT_EQ(Take(), (Lines{"Portal Exit Player", "Player Exit Zone"}));
    Step();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(PhysicsTest, EventsComeOnTheFixedStepOnly) {
    Zone("Portal", {0, 0, 0});
    Make<SphereCollider>("Walker", {0, 0, 0}, "Player");
    // Two seconds of 60 Hz frames hold 100 steps of 1/50 s: one enter, then 99 stays.
    for (int frame = 0; frame < 120; ++frame) {
        world.Step(1.0f / 60);
    }
    Lines lines = Take();
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "Portal Enter Player");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Portal Stay Player"), 99);
}

TEST_F(PhysicsTest, ExitsComeBeforeEntersAndEachKindFollowsJoinOrder) {
    Zone("A", {0, 0, 0});
    Zone("B", {10, 0, 0});
    SphereCollider& first = Make<SphereCollider>("First", {0, 0, 0}, "One");
    SphereCollider& second = Make<SphereCollider>("Second", {0, 0, 0}, "Two");
    Step();
    EXPECT_EQ(Take(), (Lines{"A Enter One", "A Enter Two"}));
    // Both leave A for B in one step.
    first.GetTransform().SetPosition({10, 0, 0});
    second.GetTransform().SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"A Exit One", "A Exit Two", "B Enter One", "B Enter Two"}));
}

TEST_F(PhysicsTest, OverlapsAreExactToACentimetreForEveryShape) {
    // The zone is the box from -1 to 1; each case puts a shape's surface 2 cm in or out.
    struct Case {
        const char* name;
        std::function<Collider&(Vec3 at)> make;
        float reach;  // from the shape's centre to its surface towards the zone
    };
    const Case cases[] = {
        {"sphere", [&](Vec3 at) -> Collider& { return Make<SphereCollider>("S", at, "In"); }, 0.5f},
        {"box",
         [&](Vec3 at) -> Collider& {
             auto& b = Make<BoxCollider>("B", at, "In");
             b.size = {0.4f, 3, 3};
             return b;
         },
         0.2f},
        {"capsule lying along x",
         [&](Vec3 at) -> Collider& {
             auto& c = Make<CapsuleCollider>("C", at, "In");
             c.direction = CapsuleCollider::Axis::X;
             c.radius = 0.3f;
             c.height = 3;
             return c;
         },
         1.5f},
    };
    Zone("Zone", {0, 0, 0});
    for (const Case& c : cases) {
        for (float gap : {0.02f, -0.02f}) {
            SCOPED_TRACE(std::string(c.name) + (gap > 0 ? " outside" : " inside"));
            Collider& shape = c.make({1 + c.reach + gap, 0.3f, 0});
            Step();
            EXPECT_EQ(Take(), gap > 0 ? Lines{} : Lines{"Zone Enter In"});
            Destroy(&shape.Owner());
            Step(3);
            Take();
        }
    }
}

TEST_F(PhysicsTest, SolidCollidersTouchingEachOtherAndLevelGeometryReportNothing) {
    Make<BoxCollider>("Crate", {0, 0, 0}, "Untagged", true);
    Make<SphereCollider>("Ball", {0.2f, 0, 0}, "Untagged", true);
    // A portal standing on the ground hears of the walker only.
    Make<MeshCollider>("Ground", {0, -1, 0}, "Ground", true).SetMesh(Mesh::Plane(20, 20));
    Zone("Portal", {5, 0, 0});
    Make<CapsuleCollider>("Walker", {5, 0, 0}, "Player");
    Step(2);
    EXPECT_EQ(Take(), (Lines{"Portal Enter Player", "Portal Stay Player"}));
}

struct LeaveCase {
    const char* name;
    /// Makes the walker (or the zone) leave the world while they overlap.
    std::function<void(SceneObject& zone, SceneObject& walker)> leave;
    Lines exits;
};

std::ostream& operator<<(std::ostream& out, const LeaveCase& c) {
    return out << c.name;
}

class LeavingWhileInside : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingWhileInside, TheOtherSideGetsItsExitOnTheNextStep) {
    BoxCollider& zone = Zone("Portal", {0, 0, 0});
    SphereCollider& walker = Make<SphereCollider>("Walker", {0, 0, 0}, "Player", true);
    Step(2);
    Take();
    GetParam().leave(zone.Owner(), walker.Owner());
    // A destroy takes effect at the end of the next frame, after that frame's step: its exit
    // comes one step later than that of a collider disabled at once.
    bool destroys = std::string_view(GetParam().name).find("Destroyed") != std::string_view::npos;
    Step(destroys ? 2 : 1);
    Lines lines = Take();
    if (destroys) {
        Lines stays(lines.begin(), lines.end() - static_cast<long>(GetParam().exits.size()));
        for (const std::string& line : stays) {
            EXPECT_NE(line.find(" Stay "), std::string::npos) << line;
        }
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(stays.size()));
    }
    EXPECT_EQ(lines, GetParam().exits);
    Step(2);
    EXPECT_EQ(Take(), Lines{});
}

const LeaveCase kLeaveCases[] = {
    {"WalkerDestroyed", [](SceneObject&, SceneObject& w) { Destroy(&w); }, {"Portal Exit Player"}},
    {"WalkerDeactivated",
     [](SceneObject&, SceneObject& w) { w.SetActive(false); },
     {"Portal Exit Player"}},
    // Only the collider goes: the walker's other components still hear of it.
    {"WalkerColliderDisabled",
     [](SceneObject&, SceneObject& w) { w.GetComponent<Collider>()->SetEnabled(false); },
     {"Portal Exit Player", "Walker Exit Zone"}},
    {"WalkerColliderDestroyed",
     [](SceneObject&, SceneObject& w) { Destroy(w.GetComponent<Collider>()); },
     {"Portal Exit Player", "Walker Exit Zone"}},
    {"ZoneDestroyed", [](SceneObject& z, SceneObject&) { Destroy(&z); }, {"Walker Exit Zone"}},
    // The tag the walker had when it left, though it is renamed after.
    {"WalkerRetaggedThenDestroyed",
     [](SceneObject&, SceneObject& w) {
         Destroy(&w);
         w.SetTag("Ghost");
     },
     {"Portal Exit Ghost"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LeavingWhileInside, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Disables its own object's collider on the first enter: the change waits for the next step.
class DisableOnEnter : public Component, public ITriggerHandler {
public:
    void OnTriggerEnter(const TriggerEvent&) override {
        GetComponent<Collider>()->SetEnabled(false);
    }
};

TEST_F(PhysicsTest, AHandlerDisablingAColliderDoesNotCutTheStepsEventsShort) {
    Zone("Portal", {0, 0, 0}).Owner().AddComponent<DisableOnEnter>();
    Make<SphereCollider>("Walker", {0, 0, 0}, "Player", true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Portal Enter Player", "Walker Enter Zone"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"Portal Exit Player", "Walker Exit Zone"}));
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 1u);
}

/// Notes, for every trigger event it gets, whether its Start had run by then; asked to, it
/// makes another sensor on its next event.
class SensorAfterStart : public Component, public ITriggerHandler {
public:
    int events = 0;
    int early = 0;
    bool makeAnother = false;
    void Start() override { started_ = true; }
    void OnTriggerEnter(const TriggerEvent&) override { Note(); }
    void OnTriggerStay(const TriggerEvent&) override { Note(); }
    static SensorAfterStart& MakeSensor(Vec3 at, Transform* parent = nullptr) {
        SceneObject& sensor = SceneObject::Create("Sensor", parent);
        sensor.GetTransform().SetPosition(at);
        auto& sphere = sensor.AddComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 2;
        return sensor.AddComponent<SensorAfterStart>();
    }

private:
    void Note() {
        ++events;
        early += started_ ? 0 : 1;
        if (std::exchange(makeAnother, false)) {
            MakeSensor(GetTransform().Position());
        }
    }
    bool started_ = false;
};

TEST_F(PhysicsTest, AHandlerGetsNoTriggerEventBeforeItsStart) {
    // A character whose own body sits inside its sensor, loaded as a scene: the frame that
    // builds it steps the physics once.
    auto source = std::make_unique<CodeSceneSource>();
    source->Add("Map", [](Scene&) {
        SceneObject& character = SceneObject::Create("Character");
        character.AddComponent<CapsuleCollider>();
        SensorAfterStart::MakeSensor({0, 0, 0}, &character.GetTransform());
    });
    world.Scenes().AddSource(std::move(source));
    auto load = world.Scenes().LoadSceneAsync("Map", LoadSceneMode::Additive);
    Step();
    ASSERT_TRUE(load->IsDone());
    SensorAfterStart* first = world.FindObjectOfType<SensorAfterStart>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->events, 1) << "the load frame's step saw the body";
    EXPECT_EQ(first->early, 0);

    // One made in the first of a frame's two fixed steps starts after them, before the
    // Updates: the second step's enter is not for it.
    first->makeAnother = true;
    world.Step(2 * world.fixedDeltaTime);
    std::vector<SensorAfterStart*> sensors = world.FindObjectsOfType<SensorAfterStart>();
    ASSERT_EQ(sensors.size(), 2u);
    SensorAfterStart* second = sensors[0] == first ? sensors[1] : sensors[0];
    EXPECT_EQ(second->events, 0);
    Step();
    EXPECT_GT(second->events, 0) << "from its Start on it senses";
    EXPECT_EQ(second->early, 0);
    EXPECT_EQ(first->early, 0);
}

}  // namespace
}  // namespace engine::physics_test
