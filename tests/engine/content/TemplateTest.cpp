// Template instantiation: placement, parent, per-instance overrides, references inside the
// instance, and failures that leave nothing.
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace content_test {
namespace {

// Starts each test with an active scene, because an instance made without a parent goes there.
class Templates : public ContentTest {
protected:
    Templates() { world.Scenes().CreateScene("Main"); }
};

TEST_F(Templates, InstantiateAtAPositionRotationAndParentWithOverrides) {
    SceneObject& crowd = SceneObject::Create("Crowd");
    // The parent is moved far away to tell world placement from local. The instance must end at
    // world x 1, which is local -99; a placement read as local would give 101.
    crowd.GetTransform().SetPosition({100, 0, 0});
    Asset<SceneTemplate> npc = Template("Npc");

    // Each entry names an object id, a component type, a field and a value. An empty id means the
    // template's root, and a reference value uses ids from the template file, so "npc" is the root
    // itself and not an object found by its name.
    FieldOverrides overrides = {{"", "Mover", "speed", 7.5},
                                {"head", "Door", "openSeconds", 3},
                                {"", "Mover", "target", {{"ref", "npc"}}}};
    auto made =
        Instantiate(npc, {1, 2, 3}, Quat::Euler({0, 90, 0}), &crowd.GetTransform(), overrides);
    ASSERT_TRUE(made.Ok()) << made.Message();
    SceneObject* root = made.Value();

    EXPECT_EQ(root->Name(), "Npc");
    EXPECT_EQ(root->Tag(), "NPC");
    EXPECT_EQ(root->GetTransform().Parent(), &crowd.GetTransform());
    Vec3 p = root->GetTransform().Position();
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 2, 1e-4f);
    EXPECT_NEAR(p.z, 3, 1e-4f);
    EXPECT_NEAR(root->GetTransform().EulerAngles().y, 90, 1e-3f);
    // The given placement replaces position and rotation only, so the scale still comes from the
    // template.
    EXPECT_EQ(root->GetTransform().LocalScale(), (Vec3{1, 2, 1})) << "scale from the file";

    auto* mover = root->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speedAtAwake, 7.5f) << "overrides are in place before Awake";
    // The override points target at the root, whose name is Npc; without it the target would be
    // the first child.
    EXPECT_EQ(mover->targetAtAwake, "Npc");
    EXPECT_TRUE(mover->doorAtAwake);
    // Find goes by object name, Head, while the override above used the file's id, head.
    auto* door = root->GetTransform().Find("Head")->Owner().GetComponent<Door>();
    EXPECT_FLOAT_EQ(door->openSeconds, 3.0f);
    EXPECT_EQ(door->frame.Get(), root);
    EXPECT_EQ(mover->door.Get(), door);
}

// References inside a template are resolved anew for each instance. If they were shared, the
// second Mover would point at the first one's child.
TEST_F(Templates, EachInstanceReferencesItsOwnObjects) {
    Asset<SceneTemplate> npc = Template("Npc");
    SceneObject* a = Instantiate(npc).Value();
    SceneObject* b = Instantiate(npc).Value();
    ASSERT_NE(a, b);
    EXPECT_EQ(a->GetComponent<Mover>()->target.Get(), &a->GetTransform().GetChild(0)->Owner());
    EXPECT_EQ(b->GetComponent<Mover>()->target.Get(), &b->GetTransform().GetChild(0)->Owner());
    EXPECT_EQ(a->GetComponent<Mover>()->speed, 2.0f) << "no override: the template's value";
    EXPECT_EQ(a->GetScene()->Name(), "Main") << "without a parent: the active scene";
}

// With only a parent given, the file's (5, 5, 5) is taken as local, so a parent at x 10 puts the
// root at (15, 5, 5) in the world.
TEST_F(Templates, WithoutAPlacementTheFileTransformIsTheLocalOne) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject* root = Instantiate(Template("Npc"), &parent.GetTransform()).Value();
    EXPECT_EQ(root->GetTransform().LocalPosition(), (Vec3{5, 5, 5}));
    EXPECT_EQ(root->GetTransform().Position(), (Vec3{15, 5, 5}));
}

// The message names the file, object, component and field, and the same failure is logged exactly
// once.
TEST_F(Templates, ABrokenTemplateMakesNothing) {
    SceneObject& parent = SceneObject::Create("Parent");
    auto made =
        Instantiate(Template("BrokenNpc"), {0, 0, 0}, Quat::Identity(), &parent.GetTransform());
    ASSERT_FALSE(made.Ok());
    EXPECT_EQ(made.Message(),
              "Template 'BrokenNpc' couldn't be instantiated: templates/BrokenNpc.template.json: "
              "object 'head', component 'Door', field 'openSeconds': expected a number, not the "
              "string \"slow\"");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'openSeconds'"));
    // Nothing may remain: no child under the parent, no live component, and no Awake call, so the
    // failure comes before any component wakes up.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(Counted::awakened, 0);
}

// One faulty override with a piece of the message it must cause. The name becomes the suffix of
// the test's name.
struct BadOverride {
    const char* name;
    FieldOverride override;
    const char* says;
};

// Joins the fixture with the parameter, so each case runs in a fresh world with zeroed counters.
class BadOverrides : public Templates, public ::testing::WithParamInterface<BadOverride> {};

TEST_P(BadOverrides, FailAndMakeNothing) {
    auto made = Instantiate(Template("Npc"), nullptr, FieldOverrides{GetParam().override});
    ASSERT_FALSE(made.Ok());
    EXPECT_NE(made.Message().find(GetParam().says), std::string::npos) << made.Message();
    EXPECT_EQ(Counted::alive, 0);
    // The Main scene must be as empty as before the call, which also catches an object left
    // without components.
    EXPECT_EQ(world.Scenes().ActiveScene()->RootObjects().size(), 0u);
}

// One case for each way an override can miss: the value's type, the field, the object id, the
// component on that object and the target of a reference. The last three fail although the value
// itself is well formed.
const BadOverride kBadOverrides[] = {
    {"WrongType",
     {"", "Mover", "speed", "fast"},
     "templates/Npc.template.json: object 'npc', component 'Mover', field 'speed' (override): "
     "expected a number"},
    {"UnknownField",
     {"", "Mover", "sped", 1},
     "object 'npc', component 'Mover', field 'sped' (override): unknown field"},
    {"UnknownObject",
     {"hand", "Door", "openSeconds", 1},
     "templates/Npc.template.json (overrides): no object has the id 'hand'"},
    {"MissingComponent",
     {"head", "Mover", "speed", 1},
     "templates/Npc.template.json (overrides): object 'head' has no component 'Mover'"},
    {"DanglingReference",
     {"", "Mover", "target", {{"ref", "street"}}},
     "field 'target' (override): no object has the id 'street'"},
};

// GoogleTest accepts only letters, digits and underscores in these names, so the case names have
// no spaces.
INSTANTIATE_TEST_SUITE_P(EachKind, BadOverrides, ::testing::ValuesIn(kBadOverrides),
                         [](const auto& info) { return std::string(info.param.name); });

// The template comes from a component's field instead of a lookup by name. Loading Office makes it
// the active scene, so the instance lands there and not in Main.
TEST_F(Templates, ATemplateFieldOfALoadedSceneCanBeInstantiated) {
    ASSERT_TRUE(Load("Office")->Error().empty());
    auto* e = world.FindObject("Desk")->GetComponent<Everything>();
    auto made = Instantiate(e->spawn, {0, 0, 0}, Quat::Identity());
    ASSERT_TRUE(made.Ok()) << made.Message();
    EXPECT_EQ(made.Value()->GetScene()->Name(), "Office");
}

// An empty template gives a failed result and one logged error, not a crash.
TEST_F(Templates, NoTemplateIsAnError) {
    auto made = Instantiate(nullptr);
    EXPECT_FALSE(made.Ok());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace content_test
