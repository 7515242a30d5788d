// Every kind of broken content file fails to load with one message that names the file, the
// object and the field, and leaves nothing behind.
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace content_test {
namespace {

// One row of the table below. To add a case, add a row here and a matching scene file in the
// fixtures.
struct BrokenCase {
    // The scene's name without its "Broken" prefix. It also becomes part of the test's name, so it
    // must be unique and hold only letters, digits and underscores.
    std::string scene;
    /// What the one error must say, after the file's name.
    std::string says;
};

// GoogleTest prints a parameter with this operator when a test fails; without it the output would
// be a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) {
    return out << c.scene;
}

// Each text continues straight after the file's path, hence the leading colon. It is searched for
// as part of the error, so a row may stop before the message ends, as BadJson's does after naming
// the kind of syntax error.
const BrokenCase kBrokenScenes[] = {
    {"BadJson", ": bad JSON at line 3, column 24: syntax error while parsing object"},
    {"NumberTooLarge", ": bad JSON (number overflow parsing '1e999')"},
    {"UnknownComponent", ": object 'lamp', component 'Lamp': no component type is named 'Lamp'"},
    {"UnknownField",
     ": object 'walker', component 'Mover', field 'sped': unknown field (the fields are speed, "
     "target, door)"},
    {"WrongType",
     ": object 'walker', component 'Mover', field 'speed': expected a number, not the string "
     "\"fast\""},
    {"DanglingReference",
     ": object 'walker', component 'Mover', field 'target': no object has the id 'nobody' in "
     "this file"},
    {"MissingAsset",
     ": object 'desk', component 'Everything', field 'icon': no sprite named 'Door_icon' in "
     "sprites/"},
    {"UndecodableSprite",
     ": object 'desk', component 'Everything', field 'icon': sprites/broken.png: the image "
     "cannot be decoded"},
    {"MissingTemplate",
     ": object 'desk', component 'Everything', field 'spawn': no template named 'Ghost' in "
     "templates/"},
    {"BrokenTemplate",
     ": object 'desk', component 'Everything', field 'spawn': templates/BadJson.template.json: "
     "bad JSON at line 3"},
    {"BadEnumName",
     ": object 'desk', component 'Everything', field 'mode': 'FLY' is not one of WALK, RUN"},
    {"OutOfRange", ": object 'walker', component 'Mover', field 'speed': 11 is outside 0 to 10"},
    {"WrongComponentReference",
     ": object 'walker', component 'Mover', field 'door': object 'walker' has no Door component"},
    {"ComponentOfWrongType",
     ": object 'walker', component 'Everything', field 'door': 'move' is a Mover, not a Door"},
    {"BadListEntry",
     ": object 'desk', component 'Everything', field 'points[1]': expected [x, y, z], not a "
     "list"},
    {"BadStructMember",
     ": object 'desk', component 'Everything', field 'looks[0].male': expected true or false, "
     "not the string \"yes\""},
    {"FractionalInt",
     ": object 'desk', component 'Everything', field 'count': expected a whole number, not 2.5"},
    {"BadColor", ": object 'desk', component 'Everything', field 'tint': expected [r, g, b]"},
    {"BadTransform",
     ": object 'walker', transform, field 'position': expected [x, y, z], not a list"},
    {"UnknownTransformKind",
     ": object 'panel', field 'transform.type': no transform kind is named 'RectTransform'"},
    {"UnknownParent",
     ": object 'walker', field 'parent': no object has the id 'nowhere' in this file"},
    {"ParentLoop", ": object 'a', field 'parent': the parents form a loop"},
    {"DuplicateId", ": object 'good', field 'id': the id 'good' is used twice"},
    {"UnknownObjectKey", ": object 'walker', field 'activ': unknown key"},
};

// ContentTest is a fixture already, so only the parameter interface is mixed in; TestWithParam
// would bring in a second testing::Test base.
class BrokenSceneFile : public ContentTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneFile, FailsWithOneMessageAndLeavesNothing) {
    const std::string scene = "Broken" + GetParam().scene;
    // Makes sure the scene file is there, so that a missing fixture is not taken for the failure
    // under test.
    ASSERT_TRUE(world.Scenes().CanLoadScene(scene));
    auto op = Load(scene);

    ASSERT_TRUE(op->IsDone());
    const std::string file = "scenes/" + scene + ".scene.json";
    // For BadColor the error must contain "scenes/BrokenBadColor.scene.json: object 'desk',
    // component 'Everything', field 'tint': expected [r, g, b]".
    EXPECT_NE(op->Error().find(file + GetParam().says), std::string::npos) << op->Error();
    // Exactly one error: a broken field must not set off further messages about what depends on
    // it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file));

    // Gives anything put off to the next frame a chance to appear before the world is checked for
    // leftovers.
    world.Step(0.02f);
    EXPECT_TRUE(world.Scenes().LoadedScenes().empty());
    EXPECT_EQ(world.FindObject("Good"), nullptr);
    // The count is static, so it notices a component that was made even if no object in the world
    // leads to it any more.
    EXPECT_EQ(Counted::alive, 0) << "the good object before the broken one was not made either";
    EXPECT_EQ(Counted::awakened, 0);
}

// The lambda names each run after its scene, such as
// EachKind/BrokenSceneFile.FailsWithOneMessageAndLeavesNothing/BadJson, where GoogleTest would
// otherwise use the index.
INSTANTIATE_TEST_SUITE_P(EachKind, BrokenSceneFile, ::testing::ValuesIn(kBrokenScenes),
                         [](const auto& info) { return info.param.scene; });

using BrokenContent = ContentTest;

TEST_F(BrokenContent, AFailedSingleLoadKeepsNothingOfTheBrokenScene) {
    // A scene that loads properly has to be there first, so that the failed load has something to
    // replace.
    ASSERT_TRUE(Load("Street")->Error().empty());
    auto op = Load("BrokenWrongType");
    EXPECT_FALSE(op->Error().empty());
    world.Step(0.02f);
    // The single load unloaded Street first, as a single load does; the broken scene adds
    // nothing in its place.
    EXPECT_TRUE(world.Scenes().LoadedScenes().empty());
    // Zero covers both scenes: Street's components were destroyed and the broken scene made none.
    EXPECT_EQ(Counted::alive, 0);
}

// The template is refused as soon as it is fetched, before anything could be spawned from it. The
// whole message is compared, including the ids of the roots, which tell an author which objects to
// put under one parent.
TEST_F(BrokenContent, ATemplateNeedsExactlyOneRoot) {
    auto t = pack.Assets().Get<SceneTemplate>("TwoRoots");
    ASSERT_FALSE(t.Ok());
    EXPECT_EQ(t.Message(),
              "templates/TwoRoots.template.json: a template has exactly one root object, this "
              "one has 2 ('a', 'b')");
}

}  // namespace
}  // namespace content_test
