/*
 * Checks when the engine calls a component's callbacks, how destruction is put off to the end of a
 * frame, and how objects and transforms are found and combined. Most tests attach Recorder
 * components, which write a line such as "a.Update" to a shared journal, then step the world and
 * compare the whole journal with an expected list. Because whole lists are compared, an extra or
 * missing call fails as surely as a wrong order. Some tests clear the journal midway, to look only
 * at what follows.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using Lines = std::vector<std::string>;

// The journal is shared between tests, so it is emptied on both sides of each one. The world is
// destroyed after TearDown, so lines written during that are dropped by the next SetUp.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override { Journal().clear(); }
    World world;
};

// Awake and OnEnable run as the component is added, and Start runs once ahead of the first Update.
// The second frame therefore shows only Update and LateUpdate.
TEST_F(Lifecycle, RunsCallbacksInOrderOverFramesAndDestroy) {
    SceneObject& o = SceneObject::Create("A");
    o.AddComponent<Recorder>("a");
    world.Step(0.1f);
    world.Step(0.1f);
    Destroy(&o);
    EXPECT_EQ(Journal().back(), "a.LateUpdate") << "destroy waits for the end of the frame";
    world.Step(0.1f);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    SceneObject& o = SceneObject::Create("Spawner");
    auto& spawner = o.AddComponent<Recorder>("s");
    spawner.onUpdate = [](Recorder& self) {
        // Spawns on the first frame only; otherwise the second step would add another child and
        // more lines.
        if (Time::FrameCount() == 1) {
            SceneObject::Create("Child").AddComponent<Recorder>("c");
        }
        (void)self;
    };
    world.Step(0.1f);
    // The child wakes up in the middle of the spawner's Update, but gets no Start, Update or
    // LateUpdate in that frame.
    EXPECT_EQ(Journal(), (Lines{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "c.Awake",
                                "c.OnEnable", "s.LateUpdate"}));
    Journal().clear();
    world.Step(0.1f);
    // A waiting Start runs before the frame's first Update, so c.Start comes ahead of s.Update
    // although the spawner is older.
    EXPECT_EQ(Journal(),
              (Lines{"c.Start", "s.Update", "c.Update", "s.LateUpdate", "c.LateUpdate"}));
}

// Being disabled only puts Start off. OnDisable runs at once, and the Start that was still due
// comes in the first frame after enabling.
TEST_F(Lifecycle, ComponentDisabledBeforeStartStartsWhenEnabled) {
    SceneObject& o = SceneObject::Create("A");
    auto& a = o.AddComponent<Recorder>("a");
    a.SetEnabled(false);
    world.Step(0.1f);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    Journal().clear();
    a.SetEnabled(true);
    world.Step(0.1f);
    EXPECT_EQ(Journal(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// A component added to an inactive object stays silent, even through a frame. Activation then runs
// Awake and OnEnable within the call, with no step needed.
TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    SceneObject& o = SceneObject::Create("A");
    o.SetActive(false);
    o.AddComponent<Recorder>("a");
    world.Step(0.1f);
    EXPECT_TRUE(Journal().empty());
    o.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable"}));
}

TEST_F(Lifecycle, DestroyedInAwakeGetsOnlyOnDestroy) {
    SceneObject& o = SceneObject::Create("A");
    auto& a = o.AddComponent<Recorder>("a");
    (void)a;
    Journal().clear();
    SceneObject& b = SceneObject::Create("B");
    // Kept inactive while the component is added, so that onAwake can be set before Awake runs.
    b.SetActive(false);
    auto& rb = b.AddComponent<Recorder>("b");
    rb.onAwake = [](Recorder& self) { Destroy(&self.Owner()); };
    b.SetActive(true);
    world.Step(0.1f);
    // After its own Awake, b gets no OnEnable, Start or Update, and no OnDisable because it was
    // never enabled. Its OnDestroy comes at the end of the frame, after a.LateUpdate.
    EXPECT_EQ(Journal(), (Lines{"b.Awake", "a.Start", "a.Update", "a.LateUpdate", "b.OnDestroy"}));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenAndReactivatingEnables) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent.GetTransform());
    child.AddComponent<Recorder>("c");
    world.Step(0.1f);
    Journal().clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched; only its state in the hierarchy changes with the parent.
    EXPECT_TRUE(child.ActiveSelf());
    world.Step(0.1f);
    parent.SetActive(true);
    // The frame stepped while the parent was off leaves no line, and switching back on repeats
    // neither Awake nor Start.
    EXPECT_EQ(Journal(), (Lines{"c.OnDisable", "c.OnEnable"}));
}

// The change counts within the same frame: LateUpdate is skipped after Update turns the component
// off, and the second step adds nothing.
TEST_F(Lifecycle, ComponentCanDisableItselfInUpdate) {
    SceneObject& o = SceneObject::Create("A");
    auto& a = o.AddComponent<Recorder>("a");
    a.onUpdate = [](Recorder& self) { self.SetEnabled(false); };
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable"}));
}

TEST_F(Lifecycle, DestroyingParentDestroysChildrenAndRefsReadAbsent) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent.GetTransform());
    auto& rc = child.AddComponent<Recorder>("c");
    Ref<SceneObject> parentRef(&parent), childRef(&child);
    Ref<Recorder> componentRef(&rc);
    // A reference converted to the base type must go absent together with the one it was made
    // from.
    Ref<Component> upcast = componentRef;
    world.Step(0.1f);
    Destroy(&parent);
    Destroy(&child);  // already going with its parent: no double destroy
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    world.Step(0.1f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(upcast);
    EXPECT_EQ(componentRef.Get(), nullptr);
    // The child was marked for destruction twice, through its parent and by itself, yet OnDestroy
    // may run only once.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "c.OnDestroy"), 1);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    SceneObject& o = SceneObject::Create("A");
    auto& a = o.AddComponent<Recorder>("a");
    auto& b = o.AddComponent<Recorder>("b");
    Ref<Recorder> refA(&a);
    world.Step(0.1f);
    Destroy(&a);
    world.Step(0.1f);
    EXPECT_FALSE(refA);
    EXPECT_EQ(o.GetComponent<Recorder>(), &b);
    // Only the remaining Recorder is counted, so the object's transform isn't part of this list.
    EXPECT_EQ(o.Components().size(), 1u);
}

struct Marker : Component {};
// Derives from Marker so that a lookup by the base type must find it too.
struct Special : Marker {};

TEST_F(Lifecycle, FindsComponentsOnObjectChildrenParentAndScene) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& mid = SceneObject::Create("Mid", &root.GetTransform());
    SceneObject& leaf = SceneObject::Create("Leaf", &mid.GetTransform());
    auto& special = leaf.AddComponent<Special>();
    auto& marker = root.AddComponent<Marker>();
    leaf.SetTag("NPC");

    EXPECT_EQ(mid.GetComponentInChildren<Special>(), &special);
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &special) << "itself first";
    EXPECT_EQ(mid.GetComponentInParent<Marker>(), &marker);
    // Counts the object itself and all levels below: the Marker on the root and the Special on the
    // leaf.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Special>(), &special);
    EXPECT_EQ(world.FindWithTag("NPC"), &leaf);
    EXPECT_EQ(world.FindObject("Leaf"), &leaf);
    EXPECT_EQ(root.GetTransform().Find("Mid"), &mid.GetTransform());

    // Switching off the middle object hides the leaf as well, though the leaf's own flag is still
    // set. The searches then find it only when asked to include inactive objects.
    mid.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Special>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Special>(true), &special);
    EXPECT_EQ(world.FindObject("Leaf"), nullptr);
}

// The child's offset is scaled, then turned, then moved: (0, 0, 1) becomes (0, 0, 2), the 90
// degree turn about y makes it (2, 0, 0), and the parent's 10 gives x 12.
TEST_F(Lifecycle, WorldPositionFollowsParentChain) {
    SceneObject& parent = SceneObject::Create("P");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = SceneObject::Create("C", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});
    Vec3 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // Re-parenting to the root keeps the world position.
    child.GetTransform().SetParent(nullptr);
    // Without a parent, local and world are the same, so the local x becomes 12 and the parent's
    // scale of 2 is carried over as well.
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 12, 1e-4);
    EXPECT_NEAR(child.GetTransform().LossyScale().x, 2, 1e-4);
}

TEST_F(Lifecycle, FixedUpdateRunsPerFixedStep) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto& c = SceneObject::Create("A").AddComponent<Counter>();
    world.Step(0.0f);  // Start
    Time::SetFixedDeltaTime(0.02f);
    world.Step(0.1f);
    // One frame of 0.1 seconds holds five fixed steps of 0.02.
    EXPECT_EQ(c.fixed, 5);
    Time::SetTimeScale(0);
    // With a time scale of 0 the frame still runs but adds no fixed time, so the count stays at 5.
    world.Step(0.1f);
    EXPECT_EQ(c.fixed, 5) << "physics freezes with the time scale";
}

}  // namespace
}  // namespace engine
