/*
 * Checks a camera's conversions between world, viewport and screen space, and its setup from
 * content files, against values worked out by hand. The fixture fixes the screen at 1600 x 900 and
 * owns the world, and its helper builds a tagged camera at a chosen pose. The tests project
 * points, turn them back into world positions and compare rays with the same points. In projected
 * results, z is the distance along the camera's view direction.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContent.h"

namespace engine {
namespace {

// Compares per component with an absolute tolerance, so a failure shows which axis is off.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The expected numbers rest on this 16:9 size: the centre is pixel (800, 450), and a half
    // width is the half height times 16 / 9.
    void SetUp() override { Screen::SetSize(1600, 900); }
    World world;
    Camera& MakeCamera(Vec3 position, Vec3 euler) {
        SceneObject& o = SceneObject::Create("Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, PerspectiveCentreAndEdgesMapToKnownViewportPoints) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), &cam);
    ExpectNear(cam.WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    // At distance 10 with a 60 degree vertical view, the top edge is 10 * tan(30) up.
    float top = 10 * std::tan(30 * kDegToRad);
    ExpectNear(cam.WorldToViewportPoint({0, top, 0}), {0.5f, 1, 10});
    // The half height of about 5.77 becomes a half width of about 10.26, which must land on
    // viewport x = 1.
    ExpectNear(cam.WorldToViewportPoint({top * 16 / 9, 0, 0}), {1, 0.5f, 10});
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {800, 450, 10});
}

TEST_F(CameraTest, ScreenToWorldAndRaysInvertTheProjection) {
    Camera& cam = MakeCamera({3, 12, -4}, {50, 30, 0});  // looking down at the ground
    const Vec3 points[] = {{0, 0, 0}, {2, 0, 5}, {-4, 1, 8}};
    for (Vec3 p : points) {
        Vec3 screen = cam.WorldToScreenPoint(p);
        ExpectNear(cam.ScreenToWorldPoint(screen), p, 2e-2f);
        Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
        // The ray passes through the point.
        Vec3 toPoint = p - ray.origin;
        // With a unit direction, this dot product is the distance to the spot on the ray nearest
        // the point. That spot equals the point only if the ray really passes through it.
        float along = Vec3::Dot(toPoint, ray.direction);
        ExpectNear(ray.GetPoint(along), p, 2e-2f);
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam.orthographic = true;
    cam.orthographicSize = 5;
    ExpectNear(cam.WorldToViewportPoint({0, 5, 0}), {0.5f, 1, 10});
    // This is the bottom left corner. Its z of 3 is 13 from the camera at -10, and in an
    // orthographic view the extra depth leaves x and y unchanged.
    ExpectNear(cam.WorldToViewportPoint({-5.0f * 16 / 9, -5, 3}), {0, 0, 13});
    // Screen y grows upwards, so pixel (0, 900) is the top left corner.
    Ray ray = cam.ScreenPointToRay({0, 900});
    ExpectNear(ray.direction, {0, 0, 1});
    // The origin's z is replaced by 0 in the comparison, so the test does not fix where along z
    // the ray starts.
    ExpectNear({ray.origin.x, ray.origin.y, 0}, {-5.0f * 16 / 9, 5, 0});
}

TEST_F(CameraTest, OrthographicScreenToWorldIsTheSameAtEveryDepth) {
    // A 2D minigame's camera: looking along +z at the screen plane z = 0.
    Camera& cam = MakeCamera({2, 1, -10}, {0, 0, 0});
    cam.orthographic = true;
    cam.orthographicSize = 4.5f;
    const float halfWidth = 4.5f * 16 / 9;
    struct Case {
        Vec3 screen;
        Vec3 world;
    };
    // In the last case 400 / 1600 is a quarter of the width, so x is 2 - 8 / 2 = -2. 675 / 900 is
    // three quarters of the height, so y is 3.25, and depth 25 from z = -10 gives 15.
    const Case cases[] = {
        {{800, 450, 10}, {2, 1, 0}},
        {{0, 0, 10}, {2 - halfWidth, 1 - 4.5f, 0}},
        {{1600, 900, 10}, {2 + halfWidth, 1 + 4.5f, 0}},
        {{400, 675, 25}, {2 - halfWidth / 2, 1 + 2.25f, 15}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 2e-2f);
        Vec3 viewport = cam.WorldToViewportPoint(c.world);
        ExpectNear(cam.ViewportToWorldPoint(viewport), c.world);
    }
}

TEST_F(CameraTest, FieldOfViewAndSizeFollowTheirFields) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam.fieldOfView = 90;  // the top edge at distance 10 is 10 up
    ExpectNear(cam.WorldToViewportPoint({0, 10, 0}), {0.5f, 1, 10});
    // Screen-to-world of the top edge lands on it; a ray through it climbs at 45 degrees.
    ExpectNear(cam.ScreenToWorldPoint({800, 900, 10}), {0, 10, 0});
    Ray ray = cam.ScreenPointToRay({800, 900});
    ExpectNear(ray.direction, Vec3{0, 1, 1}.Normalized());
    // The ray starts 0.3 in front of the camera along z, not at its position. At 45 degrees that
    // also puts it 0.3 up.
    ExpectNear(ray.origin, {0, 0.3f, -9.7f});
}

TEST_F(CameraTest, ContentFilesSetTheCameraFields) {
    ContentPack& pack = world.Service<ContentPack>();
    pack.SetRoot(std::string(DERMAGA_TEST_DIR) + "/fixtures");
    // The component types are registered before the templates that name them are instantiated.
    RegisterRenderTypes(pack.Components());
    world.Scenes().CreateScene("Minigame");
    auto made = pack.Instantiate(pack.Assets().Get<SceneTemplate>("MinigameCamera").Value());
    ASSERT_TRUE(made.Ok()) << made.Message();
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7.5f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 50);
    ExpectNear(cam->ScreenToWorldPoint({800, 900, 10}), {0, 7.5f, 0});

    LogCapture log;
    auto wide = pack.Instantiate(pack.Assets().Get<SceneTemplate>("WideCamera").Value());
    ASSERT_FALSE(wide.Ok());
    // The error must lead an author to the exact field: file, object, component, field, the bad
    // value and the allowed range.
    EXPECT_NE(wide.Message().find("templates/WideCamera.template.json: object 'camera', "
                                  "component 'Camera', field 'fieldOfView': 200 is outside 1 "
                                  "to 179"),
              std::string::npos)
        << wide.Message();
}

}  // namespace
}  // namespace engine
