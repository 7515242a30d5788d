// Scene files: the scene list, asynchronous loads, hierarchy, transforms and every kind of
// designer field, all set before Awake.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestComponents.h"

namespace content_test {
namespace {

using SceneFile = ContentTest;

// Compares each axis with a tolerance, since rotations and parent transforms go through float
// maths and rarely land on exact values.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A scene is known by its bare file name: other letter case, an extension or a path that leads to
// the same file are all refused.
TEST_F(SceneFile, TheSceneListIsTheScenesFolderByExactName) {
    EXPECT_TRUE(world.Scenes().CanLoadScene("Office"));
    EXPECT_FALSE(world.Scenes().CanLoadScene("office"));
    EXPECT_FALSE(world.Scenes().CanLoadScene("Office.scene"));
    EXPECT_FALSE(world.Scenes().CanLoadScene("../scenes/Office"));
    EXPECT_FALSE(world.Scenes().CanLoadScene("Nowhere"));
    const auto names = pack.SceneNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Street"), names.end());
}

// A failed load still finishes, so code waiting on IsDone doesn't hang; the reason is in Error and
// no half-made scene stays in the list.
TEST_F(SceneFile, AMissingSceneNameCompletesWithAnError) {
    auto op = Load("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(op->Error().find("Scene 'Nowhere' couldn't be loaded"), std::string::npos);
    EXPECT_TRUE(world.Scenes().LoadedScenes().empty());
}

TEST_F(SceneFile, LoadsAsynchronouslyWithTheHierarchyOfTheFile) {
    auto op = world.Scenes().LoadSceneAsync("Office");
    // Nothing is built inside the call itself. The objects appear during the next world step,
    // which is why Desk is looked up once before it and again after.
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world.FindObject("Desk"), nullptr);
    world.Step(0.02f);
    ASSERT_TRUE(op->IsDone());
    ASSERT_TRUE(op->Error().empty()) << op->Error();

    Scene* scene = world.Scenes().GetSceneByName("Office");
    ASSERT_NE(scene, nullptr);
    std::vector<std::string> roots;
    for (SceneObject* root : scene->RootObjects()) {
        roots.push_back(root->Name());
    }
    // Roots are compared as an ordered list, and so are the children below, so a change in the
    // order of objects fails here too.
    EXPECT_EQ(roots, (std::vector<std::string>{"Office", "Walker"}));

    SceneObject* office = world.FindObject("Office");
    ASSERT_NE(office, nullptr);
    std::vector<std::string> children;
    for (Transform* child : office->GetTransform().Children()) {
        children.push_back(child->Owner().Name());
    }
    EXPECT_EQ(children, (std::vector<std::string>{"Desk", "FrontDoor", "BackDoor"}));
    SceneObject* hat = scene->FindObject("Hat");
    ASSERT_NE(hat, nullptr) << "a child listed before its parent";
    EXPECT_EQ(&hat->GetTransform().Parent()->Owner(), world.FindObject("Walker"));

    SceneObject* desk = world.FindObject("Desk");
    EXPECT_EQ(desk->Tag(), "Furniture");
    EXPECT_EQ(world.FindObject("Walker")->Tag(), "NPC");
    EXPECT_EQ(office->Tag(), "Untagged");
    ExpectNear(desk->GetTransform().LocalPosition(), {1, 2, 3});
    // The parent adds 10 on x: local 1 becomes world 11, while y and z stay as they are.
    ExpectNear(desk->GetTransform().Position(), {11, 2, 3});
    ExpectNear(desk->GetTransform().LocalEulerAngles(), {0, 90, 0});
    ExpectNear(desk->GetTransform().LocalScale(), {2, 2, 2});
    ExpectNear(office->GetTransform().LocalScale(), {1, 1, 1});
}

TEST_F(SceneFile, ActiveAndEnabledFlagsDecideWhatWakesUp) {
    ASSERT_TRUE(Load("Office")->Error().empty());
    // The second argument asks for inactive objects as well. Without it the search skips them, as
    // the world lookup below shows by returning null for the same object.
    SceneObject* back = world.Scenes().GetSceneByName("Office")->FindObject("BackDoor", true);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_EQ(world.FindObject("BackDoor"), nullptr);

    auto doors = world.FindObject("Walker")->GetComponents<Door>();
    ASSERT_EQ(doors.size(), 1u);
    // Walker itself is active, so it is the component's own flag that keeps this door off.
    EXPECT_FALSE(doors[0]->Enabled());
    EXPECT_FALSE(doors[0]->IsActiveAndEnabled());
    // Awake: Everything, LockedDoor, Door (front), Mover, the disabled Door; not the inactive one.
    EXPECT_EQ(Counted::awakened, 5);
}

// Mover copies its fields in Awake, so the AtAwake members show what was set by then. They start
// at -1, an empty string and false, so a load that filled the fields after Awake, or never ran it,
// would fail here.
TEST_F(SceneFile, FieldsAndReferencesAreSetBeforeAwake) {
    ASSERT_TRUE(Load("Office")->Error().empty());
    Mover* mover = world.FindObject("Walker")->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speedAtAwake, 3.5f);
    // A name can only be recorded if the reference was already resolved to a live object, not
    // merely read as an id.
    EXPECT_EQ(mover->targetAtAwake, "Desk");
    EXPECT_TRUE(mover->doorAtAwake);
    EXPECT_EQ(mover->target.Get(), world.FindObject("Desk"));
}

TEST_F(SceneFile, EveryKindOfFieldIsRead) {
    ASSERT_TRUE(Load("Office")->Error().empty());
    auto* e = world.FindObject("Desk")->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->count, 7);
    EXPECT_FLOAT_EQ(e->weight, 2.5f);
    EXPECT_TRUE(e->loud);
    EXPECT_EQ(e->label, "Meja resepsionis");
    EXPECT_EQ(e->size, (Vec2{4, 3}));
    EXPECT_EQ(e->offset, (Vec3{0, 1, 0}));
    // Colour channels are 8-bit values divided by 255, so 128 is read as about 0.502 and not as
    // exactly one half.
    EXPECT_NEAR(e->tint.r, 1.0f, 1e-6f);
    EXPECT_NEAR(e->tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(e->tint.b, 0.0f, 1e-6f);
    EXPECT_NEAR(e->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(e->mode, Mode::Run);
    // The negative entry is allowed because the field's range runs from -100 to 100.
    EXPECT_EQ(e->numbers, (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(e->switches, (std::vector<bool>{true, false}));
    EXPECT_EQ(e->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e->points, (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}}));
    EXPECT_EQ(e->modes, (std::vector<Mode>{Mode::Run, Mode::Walk}));
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(e->looks.size(), 2u);
    EXPECT_TRUE(e->looks[0].male);
    EXPECT_EQ(e->looks[0].imageName, "avatar_male");
    EXPECT_EQ(e->looks[0].modelIndex, 2);
    EXPECT_FALSE(e->looks[1].male) << "members a file leaves out keep their defaults";
}

TEST_F(SceneFile, ReferencesPointAtTheObjectsAndComponentsOfTheFile) {
    ASSERT_TRUE(Load("Office")->Error().empty());
    Scene* scene = world.Scenes().GetSceneByName("Office");
    auto* e = world.FindObject("Desk")->GetComponent<Everything>();
    SceneObject* front = world.FindObject("FrontDoor");
    // BackDoor is inactive, so it needs the flag that includes inactive objects; references reach
    // it all the same.
    SceneObject* back = scene->FindObject("BackDoor", true);

    EXPECT_EQ(e->target.Get(), world.FindObject("Walker"));
    ASSERT_EQ(e->waypoints.size(), 3u);
    EXPECT_EQ(e->waypoints[0].Get(), front);
    EXPECT_EQ(e->waypoints[1].Get(), back);
    // An empty reference keeps its place in the list, so the entries around it don't shift.
    EXPECT_FALSE(e->waypoints[2]);
    // By object id: the object's first component of the field's type (a LockedDoor is a Door).
    EXPECT_EQ(e->door.Get(), front->GetComponent<LockedDoor>());
    // By component id: exactly that component.
    ASSERT_EQ(e->doors.size(), 2u);
    // FrontDoor carries two components that count as a Door: the LockedDoor first and a plain Door
    // second. Index 1 is the plain one, which a reference by object id can't reach since that
    // takes the first match.
    EXPECT_EQ(e->doors[0].Get(), front->GetComponents<Door>()[1]);
    EXPECT_EQ(e->doors[1].Get(), back->GetComponent<PlainDoor>());

    auto* locked = front->GetComponent<LockedDoor>();
    EXPECT_FLOAT_EQ(locked->openSeconds, 1.5f) << "inherited field";
    EXPECT_EQ(locked->frame.Get(), world.FindObject("Office"));
    EXPECT_EQ(locked->key, "brass");
    EXPECT_FLOAT_EQ(back->GetComponent<PlainDoor>()->openSeconds, 2.0f)
        << "a type without its own Describe has its base's fields";

    // Destroy only takes effect at the end of a frame, so the step is needed before the references
    // read as absent. The component e stays valid, because it sits on Desk and not on the
    // destroyed door.
    Destroy(front);
    world.Step(0.02f);
    EXPECT_FALSE(e->waypoints[0]) << "references from files read as absent after a destroy";
    EXPECT_FALSE(e->door);
}

TEST_F(SceneFile, AssetFieldsHoldTheNamedAssets) {
    ASSERT_TRUE(Load("Office")->Error().empty());
    auto* e = world.FindObject("Desk")->GetComponent<Everything>();
    // These four are dereferenced below, so the test stops here if one of them is empty.
    ASSERT_TRUE(e->script && e->icon && e->clip && e->spawn);
    EXPECT_EQ(e->script->name, "Receptionist_Day1");
    EXPECT_NE(e->script->text.find("Selamat pagi."), std::string::npos);
    EXPECT_EQ(e->icon->width, 2);
    EXPECT_EQ(e->clip->name, "click");
    // An asset field may be empty; it then reads as false, and the debug view shows it as null.
    EXPECT_FALSE(e->font);
    EXPECT_EQ(e->spawn->Name(), "Npc");
    ASSERT_EQ(e->icons.size(), 2u);
    EXPECT_EQ(e->icons[0], e->icon) << "an asset is loaded once and shared";
}

TEST_F(SceneFile, TheDebugViewShowsTheDeclaredFieldsAsTheyStand) {
    ASSERT_TRUE(Load("Office")->Error().empty());
    auto* mover = world.FindObject("Walker")->GetComponent<Mover>();
    // Both sides are parsed before comparing, so key order and spacing don't matter. The whole
    // object must match, which also proves that undeclared members such as speedAtAwake are left
    // out.
    auto view = nlohmann::json::parse(pack.Components().FieldsText(*mover));
    EXPECT_EQ(view,
              nlohmann::json::parse(
                  R"({"speed": 3.5, "target": {"ref": "Desk"}, "door": {"ref": "FrontDoor"}})"));

    auto* e = world.FindObject("Desk")->GetComponent<Everything>();
    auto everything = nlohmann::json::parse(pack.Components().FieldsText(*e));
    // Values are shown as a file would write them: an enum by its declared name and an asset by
    // its name.
    EXPECT_EQ(everything["mode"], "RUN");
    EXPECT_EQ(everything["icon"], "door_icon");
    EXPECT_EQ(everything["spawn"], "Npc");
    EXPECT_EQ(everything["font"], nullptr);
    EXPECT_EQ(everything["looks"][0]["imageName"], "avatar_male");
    EXPECT_EQ(everything["switches"], nlohmann::json::parse("[true, false]"));
}

TEST_F(SceneFile, AdditiveLoadsOfFilesKeepEachScenesObjects) {
    ASSERT_TRUE(Load("Office")->Error().empty());
    // The mode must be given here, since Load defaults to Single and this test needs Office to
    // stay loaded beside Street.
    ASSERT_TRUE(Load("Street", LoadSceneMode::Additive)->Error().empty());
    ASSERT_EQ(world.Scenes().LoadedScenes().size(), 2u);
    EXPECT_EQ(world.FindObject("Lamp")->GetScene()->Name(), "Street");
    EXPECT_EQ(world.FindObject("Desk")->GetScene()->Name(), "Office");
}

}  // namespace
}  // namespace content_test
