// The navigation debug view drawn in a real window: the mesh tints the floor it covers, and
// F3 takes it away.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshDebugView.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

TEST(NavDebugWindow, TheMeshTintsTheFloorUntilF3HidesIt) {
    auto window = Window::Open({"test", 320, 180, false, true});
    if (!window) {
        GTEST_SKIP() << "skipped: no X server or OpenGL here (" << window.Message() << ")";
    }
    // Comes after the window because OpenGL calls need the context that was opened with it.
    auto renderer = GlRenderer::Create();
    ASSERT_TRUE(renderer) << renderer.Message();
    World world;
    HeadlessRunner runner(world);
    Screen::SetSize(window.Value()->DrawableWidth(), window.Value()->DrawableHeight());

    SceneObject& eye = world.CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 12, 0});
    // Almost straight down; the 0.01 in z keeps the view from being parallel to the up axis.
    eye.GetTransform().LookAt({0, 0, 0.01f});
    eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    SceneObject& floor = world.CreateObject("Floor");
    // The box is 0.2 m thick, so a centre at y = -0.1 puts its top at y = 0.
    floor.GetTransform().SetPosition({0, -0.1f, 0});
    auto& look = floor.AddComponent<MeshRenderer>();
    look.mesh = Mesh::Box({20, 0.2f, 20});
    // Half grey is 0.5 * 255 = 127.5, the 128 expected once the tint is gone.
    look.GetMaterial() = {Color{0.5f, 0.5f, 0.5f, 1}, true};
    floor.AddComponent<NavMeshSource>().size = {20, 0.2f, 20};
    SceneObject& map = world.CreateObject("Map");
    map.AddComponent<NavMeshSurface>();
    map.AddComponent<NavMeshDebugView>().visible = true;
    // Gives the surface and its view frames to run in before the first picture is taken.
    runner.Step(2);

    // Draws the world and returns the red, green and blue of the middle pixel, which looks onto
    // the floor. The picture is named after the frame count, so the two calls keep separate files
    // because a key press steps the world between them.
    auto centre = [&] {
        int w = window.Value()->DrawableWidth(), h = window.Value()->DrawableHeight();
        renderer.Value()->Render(world, w, h);
        PixelImage image = renderer.Value()->ReadPixels(w, h);
        const std::string file = std::string(DERMAGA_SCREENSHOT_DIR) + "/NavDebugWindow-" +
                                 std::to_string(world.frameCount) + ".png";
        EXPECT_TRUE(SavePng(image, file).Ok());
        const std::uint8_t* p = image.Pixel(w / 2, h / 2);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    std::array<int, 3> shown = centre();
    // On the bare grey floor the three channels are equal, so these margins can come from the
    // overlay alone.
    EXPECT_GT(shown[1], shown[0] + 40) << "green over the grey floor";
    EXPECT_GT(shown[1], shown[2] + 20);

    runner.PressKey(Key::F3);
    std::array<int, 3> hidden = centre();
    EXPECT_NEAR(hidden[0], 128, 3);
    EXPECT_NEAR(hidden[1], 128, 3);
    EXPECT_NEAR(hidden[2], 128, 3);
}

}  // namespace
}  // namespace engine
