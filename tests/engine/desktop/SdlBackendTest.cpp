/*
 * Checks a real SDL window and its backend by what reaches the engine's world: screen size, font
 * metrics, input, button clicks, quitting and saved screenshots. Some tests open the fixture's
 * backend and step it with Frame(); others give a backend to an App, which owns it and runs the
 * loop itself. Input is made by pushing SDL_Event values on SDL's own queue, so a frame has to run
 * before its effect can be read.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <filesystem>

#include "DesktopFixture.h"
#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

using testing::WindowTest;

class SdlBackendTest : public WindowTest {};

TEST_F(SdlBackendTest, OpeningSetsTheScreenToTheDrawableSizeAndInstallsFontMetrics) {
    std::uint64_t before = world.Service<ui::TextMetricsService>().Version();
    OpenBackend();
    EXPECT_EQ(world.screenWidth, backend->GetWindow()->DrawableWidth());
    EXPECT_EQ(world.screenHeight, backend->GetWindow()->DrawableHeight());
    EXPECT_NE(world.Service<ui::TextMetricsService>().Version(), before);
    const ui::TextMetrics& metrics = world.Service<ui::TextMetricsService>().Metrics();
    EXPECT_NE(metrics.Width("iiii", {"", 20}), metrics.Width("MMMM", {"", 20}))
        << "proportional widths, not the headless fixed advance";
}

TEST_F(SdlBackendTest, SdlEventsReachTheInputAsTouchesKeysAndText) {
    OpenBackend();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so one variable can serve for all three. SDL_Event is a
    // union, and clearing it keeps the last event's fields from showing through in the next.
    e = {};
    e.type = SDL_KEYDOWN;
    // The back key is pushed rather than Escape itself, so the check for Key::Escape below also
    // covers the mapping.
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "halo");
    SDL_PushEvent(&e);
    Frame();

    InputState& input = world.Service<InputState>();
    ASSERT_EQ(input.TouchCount(), 1);
    // Mouse events count in window points and touches in drawable pixels. With two pixels per
    // point, x 100 becomes 100.5 * 2 = 201 and y 50 becomes the screen height minus 101.
    float scale = static_cast<float>(world.screenWidth) / kWidth;
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 100.5f * scale);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, world.screenHeight - 50.5f * scale);
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_EQ(input.InputString(), "halo");

    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlBackendTest, AClickOfTheMouseOnAButtonPressesIt) {
    SceneObject& root = world.CreateObjectWith<ui::RectTransform>("Canvas");
    root.AddComponent<ui::Canvas>().referenceResolution = {kWidth, kHeight};
    ui::RectTransform& rect = testing::MakeRect(
        world, "Button", *root.GetTransformAs<ui::RectTransform>(), {100, 100}, {120, 40});
    rect.Owner().AddComponent<ui::Image>();
    int clicks = 0;
    rect.Owner().AddComponent<ui::Button>().onClick.AddListener([&clicks] { ++clicks; });
    OpenBackend();
    float scale = static_cast<float>(kWidth) / static_cast<float>(world.screenWidth);
    // Each event gets its own frame, so the press and the release are seen apart.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        // SDL counts from the top: the button's middle is 240 points below it.
        e.button.x = static_cast<int>(160 * scale);
        e.button.y = static_cast<int>(240 * scale);
        SDL_PushEvent(&e);
        Frame();
    }
    // One more frame runs before counting, so a release that clicked twice would show.
    Frame();
    EXPECT_EQ(clicks, 1);
}

/// Closes the window (as the player would) on its object's second frame.
class CloseOnSecondFrame : public Component {
protected:
    void Update() override {
        // The count passes 2 just once, so later updates push no further quit.
        if (++frames_ == 2) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }

private:
    int frames_ = 0;
};

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheMainLoop) {
    SceneObject::Create("Closer").AddComponent<CloseOnSecondFrame>();
    AppOptions options;
    options.clock = ClockMode::FixedStep;
    // A ceiling that stops the loop even if the quit goes unnoticed; the count of 2 below tells
    // the two endings apart.
    options.maxFrames = 100;
    App app(world, std::make_unique<SdlBackend>(Options()), options);
    ASSERT_TRUE(app.Run());
    // The quit is pushed during the second frame's update, and no third frame may start after it.
    EXPECT_EQ(app.FramesRun(), 2);
    EXPECT_TRUE(world.Service<Platform>().QuitRequested());
}

TEST_F(SdlBackendTest, SavesAScreenshotOfTheFrameAskedFor) {
    struct Case {
        std::int64_t screenshotFrame, frames;
        bool saved;
    };
    // The first run reaches the frame asked for, its last one; the second ends after 3 frames and
    // never gets to frame 5.
    for (Case c : {Case{3, 3, true}, Case{5, 3, false}}) {
        SCOPED_TRACE(c.screenshotFrame);
        std::string path = ScreenshotPath("-" + std::to_string(c.screenshotFrame));
        // A picture left by an earlier run would make the exists() check below meaningless.
        std::filesystem::remove(path);
        SdlBackendOptions backendOptions = Options();
        backendOptions.screenshotFrame = c.screenshotFrame;
        backendOptions.screenshotPath = path;
        auto owned = std::make_unique<SdlBackend>(backendOptions);
        // Taken before the move, as `owned` is null afterwards. The App then owns the backend, so
        // the reference holds until the end of this pass.
        SdlBackend& sdl = *owned;
        AppOptions options;
        options.clock = ClockMode::FixedStep;
        options.maxFrames = c.frames;
        App app(world, std::move(owned), options);
        ASSERT_TRUE(app.Run());
        EXPECT_EQ(sdl.ScreenshotStatus().Ok(), c.saved) << sdl.ScreenshotStatus().Message();
        EXPECT_EQ(std::filesystem::exists(path), c.saved);
        if (c.saved) {
            int w = 0, h = 0, channels = 0;
            stbi_uc* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
            ASSERT_NE(png, nullptr);
            EXPECT_EQ(w, world.screenWidth);
            EXPECT_EQ(h, world.screenHeight);
            stbi_image_free(png);
        } else {
            EXPECT_NE(sdl.ScreenshotStatus().Message().find("before frame 5"), std::string::npos);
        }
    }
}

TEST_F(SdlBackendTest, AScreenshotThatCannotBeWrittenIsReported) {
    SdlBackendOptions options = Options();
    options.screenshotFrame = 1;
    options.screenshotPath = ScreenshotPath() + ".missing-folder/shot.png";
    // Built by hand because it needs its own options, but kept in the fixture's `backend` so that
    // Frame() can step it. Frame 1 is asked for, so a single step is enough to try the save.
    backend = std::make_unique<SdlBackend>(options);
    ASSERT_TRUE(backend->Open(world));
    Frame();
    EXPECT_FALSE(backend->ScreenshotStatus().Ok());
    EXPECT_NE(backend->ScreenshotStatus().Message().find("screenshot not saved"),
              std::string::npos);
}

}  // namespace
}  // namespace engine
