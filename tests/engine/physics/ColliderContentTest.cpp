// Colliders in content files: their fields, and files that name a field wrong.
#include "PhysicsFixture.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/Mesh.h"

namespace engine::physics_test {
namespace {

// Builds objects from template files under the fixtures folder and looks at the colliders that
// result, or at the message when a file is wrong.
class ColliderContentTest : public PhysicsTest {
protected:
    ColliderContentTest() {
        pack.SetRoot(std::string(DERMAGA_TEST_DIR) + "/fixtures");
        RegisterPhysicsTypes(pack.Components());
    }
    // Hides the base fixture's Make, which places colliders from code. A file that can't be read
    // and one that can't be instantiated both come back as a failed Result, so tests handle them
    // alike.
    Result<SceneObject*> Make(const std::string& name) {
        auto source = pack.Assets().Get<SceneTemplate>(name);
        if (!source) {
            return source.ToStatus();
        }
        return pack.Instantiate(source.Value(), {0, 0, 0}, Quat::Identity());
    }
    // Bound before the constructor's body runs, which already uses it; `world` belongs to the base
    // class and so exists by then.
    ContentPack& pack = world.Service<ContentPack>();
};

TEST_F(ColliderContentTest, ATemplateBuildsEveryColliderKindWithItsFields) {
    auto dock = Make("Dock");
    ASSERT_TRUE(dock.Ok()) << dock.Message();
    auto* box = dock.Value()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vec3{20, 1, 20}));
    EXPECT_EQ(box->center, (Vec3{0, -0.5f, 0}));
    EXPECT_EQ(box->layer, 8);
    EXPECT_EQ(box->Tag(), "Ground");
    auto* post = world.FindObject("Post")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(post->direction, CapsuleCollider::Axis::Z);
    EXPECT_FLOAT_EQ(post->height, 3);
    EXPECT_TRUE(world.FindObject("Portal")->GetComponent<SphereCollider>()->isTrigger);
    EXPECT_EQ(world.FindObject("Hull")->GetComponent<MeshCollider>()->GetMesh()->TriangleCount(),
              1);
    // One each of box, capsule, sphere and mesh; the trigger counts too.
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 4u);

    // The dock's top is at y = 0; the portal is a trigger, so a ray from above skips it.
    RaycastHit hit;
    // The box is 1 high with its centre at y = -0.5, so its top is -0.5 + 0.5 = 0, straight below
    // the ray's start at y = 10.
    ASSERT_TRUE(PhysicsWorld::Of(world).Raycast({{5, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider.Get(), box);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
}

TEST_F(ColliderContentTest, ABadColliderFieldFailsNamingFileObjectAndField) {
    struct Case {
        std::string file;
        std::string says;
    };
    const Case cases[] = {
        {"BadField",
         "object 'crate', component 'BoxCollider', field 'sise': unknown field "
         "(the fields are center, isTrigger, layer, size)"},
        {"BadAxis",
         "object 'crate', component 'CapsuleCollider', field 'direction': 'W' is "
         "not one of X, Y, Z"},
        {"BadLayer",
         "object 'crate', component 'SphereCollider', field 'layer': 40 is outside "
         "0 to 31"},
        {"BadTrigger",
         "object 'crate', component 'BoxCollider', field 'isTrigger': expected "
         "true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        auto made = Make(c.file);
        ASSERT_FALSE(made.Ok());
        // File, object, component and field have to appear as one connected text, so the position
        // of the mistake is tested along with its description.
        const std::string expected = "templates/" + c.file + ".template.json: " + c.says;
        EXPECT_NE(made.Message().find(expected), std::string::npos) << made.Message();
        // A template that fails partway must leave no half-built object behind in the world.
        EXPECT_EQ(world.FindObject("Crate"), nullptr);
    }
    // Checked once after all cases, so a collider left over from any of them would show here.
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 0u);
}

}  // namespace
}  // namespace engine::physics_test
