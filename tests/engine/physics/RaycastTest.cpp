// Ray casts: from a camera through a screen point, the nearest hit with its collider, point,
// normal and distance, and what layer masks and trigger volumes change.
#include "PhysicsFixture.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace engine::physics_test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        Screen::SetSize(1600, 900);
        SceneObject& o = world.CreateObject("Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition({0, 0, -10});
        camera = &o.AddComponent<Camera>();
    }
    PhysicsWorld& Physics() { return PhysicsWorld::Of(world); }
    /// The collider hit through the middle of the screen, or null.
    Collider* Centre(RaycastHit& hit, RaycastFilter filter = {}) {
        return Physics().ScreenRaycast(*camera, {800, 450}, hit, filter) ? hit.collider.Get()
                                                                         : nullptr;
    }
    BoxCollider& Box(const std::string& name, Vec3 position, int layer = 0) {
        BoxCollider& box = Make<BoxCollider>(name, position);
        box.layer = layer;
        return box;
    }
    Camera* camera = nullptr;
};

TEST_F(RaycastTest, TheNearestColliderIsHitWithPointNormalAndDistance) {
    Box("Far", {0, 0, 5});
    BoxCollider& near = Box("Near", {0, 0, 0});
    RaycastHit hit;
    ASSERT_EQ(Centre(hit), &near);
    ExpectNear(hit.point, {0, 0, -0.5f});
    ExpectNear(hit.normal, {0, 0, -1});
    // From the ray's origin on the near plane, 0.3 in front of the camera.
    EXPECT_NEAR(hit.distance, 9.5f - 0.3f, 1e-3f);
    // Off to the side, nothing.
    EXPECT_FALSE(Physics().ScreenRaycast(*camera, {10, 10}, hit));
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAskedForAndMasksSkipLayers) {
    BoxCollider& ground = Box("Ground", {0, 0, 6}, 0);
    BoxCollider& wall = Box("Wall", {0, 0, 3}, 4);
    BoxCollider& zone = Zone("Zone", {0, 0, 0});
    RaycastHit hit;
    EXPECT_EQ(Centre(hit), &wall);
    EXPECT_EQ(Centre(hit, {.triggers = QueryTriggers::Collide}), &zone);
    EXPECT_EQ(Centre(hit, {.layerMask = ~LayerBit(4)}), &ground);
    EXPECT_EQ(Centre(hit, {.layerMask = LayerBit(7)}), nullptr);
    // The distance limit counts from the ray's origin on the near plane: the wall is 12.2 away.
    EXPECT_EQ(Centre(hit, {.maxDistance = 12.3f}), &wall);
    EXPECT_EQ(Centre(hit, {.maxDistance = 12.1f}), nullptr);
}

TEST_F(RaycastTest, EveryShapeIsHitWhereItsSurfaceIs) {
    struct Case {
        const char* name;
        std::function<Collider&()> make;
        float surfaceZ;
    };
    const Case cases[] = {
        {"box with centre and scale",
         [&]() -> Collider& {
             BoxCollider& b = Box("Box", {0, 0, 0});
             b.center = {0, 0, 1};
             b.GetTransform().SetLocalScale({1, 1, 2});  // the centre scales too: z from 1 to 3
             return b;
         },
         1},
        {"sphere",
         [&]() -> Collider& {
             auto& s = Make<SphereCollider>("Sphere", {0, 0, 2});
             s.radius = 1.5f;
             return s;
         },
         0.5f},
        {"capsule along z",
         [&]() -> Collider& {
             auto& c = Make<CapsuleCollider>("Capsule", {0, 0, 0});
             c.direction = CapsuleCollider::Axis::Z;
             c.height = 4;
             return c;
         },
         -2},
        {"mesh turned to face the camera",
         [&]() -> Collider& {
             auto& m = Make<MeshCollider>("Ground", {0, 0, 4});
             m.SetMesh(Mesh::Plane(4, 4));
             m.GetTransform().SetEulerAngles({-90, 0, 0});
             return m;
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider& collider = c.make();
        RaycastHit hit;
        ASSERT_EQ(Centre(hit), &collider);
        EXPECT_NEAR(hit.point.z, c.surfaceZ, 2e-2f);
        ExpectNear(hit.normal, {0, 0, -1}, 2e-2f);
        Destroy(&collider.Owner());
        Step();
    }
}

TEST_F(RaycastTest, CollidersFollowTheirTransformsFromFrameToFrame) {
    BoxCollider& box = Box("Box", {0, 0, 0});
    RaycastHit hit;
    ASSERT_EQ(Centre(hit), &box);
    box.GetTransform().SetPosition({0, 3, 0});
    // Within the frame the first query's positions hold, unless asked to look again.
    Physics().SyncTransforms();
    EXPECT_EQ(Centre(hit), nullptr);
    box.GetTransform().SetPosition({0, 0, 2});
    Step();
    ASSERT_EQ(Centre(hit), &box);
    ExpectNear(hit.point, {0, 0, 1.5f});
    // A size changed in code reshapes the box on the next frame.
    box.size = {1, 1, 3};
    Step();
    ASSERT_EQ(Centre(hit), &box);
    ExpectNear(hit.point, {0, 0, 0.5f});
}

TEST_F(RaycastTest, AMeshColliderTakesOneNodeOfAContentModel) {
    world.Service<ContentPack>().SetRoot(std::string(DERMAGA_TEST_DIR) + "/fixtures");
    // The model holds one triangle at x = -3 ("Left") and one at x = 3 ("Right").
    auto& right = Make<MeshCollider>("Right", {0, 0, 0});
    right.SetEnabled(false);
    right.model = "Pair.gltf";
    right.node = "Right";
    right.SetEnabled(true);
    RaycastHit hit;
    EXPECT_TRUE(Physics().Raycast({{3.25f, 0.25f, -5}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider.Get(), &right);
    EXPECT_FALSE(Physics().Raycast({{-2.75f, 0.25f, -5}, {0, 0, 1}}, hit));

    LogCapture log;
    auto& missing = Make<MeshCollider>("Broken", {0, 0, 0});
    missing.SetEnabled(false);
    missing.model = "Pair.gltf";
    missing.node = "Middle";
    missing.SetEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[MeshCollider] Broken: "));
    EXPECT_TRUE(log.Contains("Pair.gltf: no triangles under a node named 'Middle'"));
}

}  // namespace
}  // namespace engine::physics_test
