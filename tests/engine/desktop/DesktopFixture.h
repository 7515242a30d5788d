#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/desktop/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/render/Png.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

/// Tests that need a window. CTest runs them on the run's Xvfb server when Xvfb is installed;
/// without a display each says that it was skipped and why.
class WindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        auto probe = Window::Open({"probe", 16, 16, false, true});
        if (!probe) {
            GTEST_SKIP() << "skipped: no X server or OpenGL here (" << probe.Message() << ")";
        }
        InstallInput(world);
    }

    void TearDown() override {
        if (backend) {
            backend->Close(world);
        }
    }

    static SdlBackendOptions Options() {
        SdlBackendOptions options;
        options.window = {"test", kWidth, kHeight, true, true};
        return options;
    }

    /// Opens `backend` (hidden, kWidth x kHeight), keeping every frame's picture.
    void OpenBackend() {
        backend = std::make_unique<SdlBackend>(Options());
        Status opened = backend->Open(world);
        ASSERT_TRUE(opened) << opened.Message();
        backend->SetKeepFrames(true);
    }

    /// One frame as the main loop runs it: events, step, draw.
    void Frame() {
        backend->PollEvents(world);
        world.Step(1.0f / 60);
        backend->Present(world);
    }

    /// Where a test's pictures go, to be looked at.
    static std::string ScreenshotPath(const std::string& suffix = "") {
        return std::string(DERMAGA_SCREENSHOT_DIR) + "/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix + ".png";
    }

    World world;
    std::unique_ptr<SdlBackend> backend;
};

/// The pixel at screen point (x, y) (origin bottom-left, y up) of a picture.
inline const std::uint8_t* ScreenPixel(const PixelImage& image, int x, int y) {
    return image.Pixel(x, image.height - 1 - y);
}

/// A user-interface object under `parent`, placed by its lower-left corner in the parent's
/// units.
inline ui::RectTransform& MakeRect(World& world, const std::string& name, ui::RectTransform& parent,
                                   Vec2 lowerLeft, Vec2 size) {
    SceneObject& o = world.CreateObjectWith<ui::RectTransform>(name, &parent);
    auto& rt = *o.GetTransformAs<ui::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(lowerLeft);
    return rt;
}

}  // namespace engine::testing
