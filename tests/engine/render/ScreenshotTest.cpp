/*
 * Renders a small scene through the real window and renderer, reads the pixels back and compares a
 * few of them with the expected colours. Setup opens the window first, then creates the renderer,
 * then sets the screen size from the window. The drawing helper also saves the picture as a PNG,
 * so a failed check can be looked at. Points in the world are turned into pixel positions by the
 * same camera that drew them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

/// Draws a fixture scene into a hidden window and checks known pixels. Needs a display: CTest
/// runs it on the run's Xvfb server when Xvfb is installed; without one the test says it was
/// skipped.
class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        auto window = Window::Open({"test", 320, 180, false, true});
        if (!window) {
            // Skipping returns from SetUp and keeps the test body from running, so window_ and
            // renderer_ are not used while null.
            GTEST_SKIP() << "skipped: no X server or OpenGL here (" << window.Message() << ")";
        }
        window_ = std::move(window).Value();
        // OpenGL calls need a context, so this comes after the window. A failure from here on
        // counts as a real one, not a skip.
        auto renderer = GlRenderer::Create();
        ASSERT_TRUE(renderer) << renderer.Message();
        renderer_ = std::move(renderer).Value();
        // Uses the drawable size, which may differ from the size asked for. WorldToScreenPoint
        // must work in the same pixels that are read back.
        Screen::SetSize(window_->DrawableWidth(), window_->DrawableHeight());
    }

    PixelImage Draw() {
        int w = window_->DrawableWidth(), h = window_->DrawableHeight();
        renderer_->Render(world, w, h);
        PixelImage image = renderer_->ReadPixels(w, h);
        std::string file = std::string(DERMAGA_SCREENSHOT_DIR) + "/" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        EXPECT_TRUE(SavePng(image, file).Ok());
        return image;
    }

    World world;
    // Declared before renderer_ so that it is destroyed after it, while OpenGL objects may still
    // need the window's context.
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
};

TEST_F(Screenshot, DrawsPrimitivesWithTintedMaterialsWhereTheCameraSeesThem) {
    SceneObject& cam = SceneObject::Create("Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -5});
    Camera& camera = cam.AddComponent<Camera>();
    camera.backgroundColor = {0, 0, 1, 1};

    auto shared = std::make_shared<Material>();
    shared->unlit = true;
    SceneObject& box = SceneObject::Create("Box");
    auto& boxRenderer = box.AddComponent<MeshRenderer>();
    boxRenderer.mesh = Mesh::Box();
    boxRenderer.sharedMaterial = shared;
    boxRenderer.GetMaterial().color = {1, 0, 0, 1};  // tints this box only

    SceneObject& sphere = SceneObject::Create("Sphere");
    sphere.GetTransform().SetPosition({-2.5f, 0, 0});
    auto& sphereRenderer = sphere.AddComponent<MeshRenderer>();
    sphereRenderer.mesh = Mesh::Sphere();
    // The white pixel checked below proves that tinting the box through GetMaterial() did not
    // change the shared material.
    sphereRenderer.sharedMaterial = shared;  // still white

    SceneObject& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({0, 0, 0});  // shining straight into the scene
    sun.AddComponent<DirectionalLight>();
    SceneObject& capsule = SceneObject::Create("Capsule");
    capsule.GetTransform().SetPosition({2.5f, 0, 0});
    auto& capsuleRenderer = capsule.AddComponent<MeshRenderer>();
    capsuleRenderer.mesh = Mesh::Capsule();
    capsuleRenderer.GetMaterial().color = {0, 1, 0, 1};  // lit

    PixelImage image = Draw();
    int w = image.width, h = image.height;
    const std::uint8_t* centre = image.Pixel(w / 2, h / 2);
    // The limits leave room for small differences between drivers while still telling red from
    // white or blue.
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 40);
    EXPECT_LT(centre[2], 40);
    Vec3 left = camera.WorldToScreenPoint({-2.5f, 0, 0});
    // Image rows count down from the top and screen y counts up from the bottom, hence the flip:
    // with a height of 180, screen y 90 is row 89.
    const std::uint8_t* white =
        image.Pixel(static_cast<int>(left.x), h - 1 - static_cast<int>(left.y));
    EXPECT_GT(white[0], 200);
    EXPECT_GT(white[1], 200);
    Vec3 right = camera.WorldToScreenPoint({2.5f, 0, 0});
    const std::uint8_t* green =
        image.Pixel(static_cast<int>(right.x), h - 1 - static_cast<int>(right.y));
    EXPECT_LT(green[0], 40);
    EXPECT_GT(green[1], 180) << "ambient plus the light facing it";
    const std::uint8_t* corner = image.Pixel(2, 2);
    EXPECT_LT(corner[0], 20);
    EXPECT_GT(corner[2], 200) << "background colour of the camera";
    // The sum matches only if each of the three meshes is drawn exactly once.
    EXPECT_EQ(renderer_->LastTriangleCount(), Mesh::Box()->TriangleCount() +
                                                  Mesh::Sphere()->TriangleCount() +
                                                  Mesh::Capsule()->TriangleCount());
}

}  // namespace
}  // namespace engine
