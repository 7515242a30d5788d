/*
 * Plays scripts through a whole App and checks what they did to the UI and on disk. The parsed
 * script goes to a PlayScriptRunner, which the App calls as its frame driver and which acts
 * through SdlPlayInput on the same backend the App owns. The runner, its input and its output
 * stream are declared before the App and so outlive it. RunEnded() is called after Run() and
 * before the outcome is read.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "DesktopFixture.h"
#include "engine/app/App.h"
#include "engine/desktop/SdlPlayInput.h"
#include "engine/playscript/PlayScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

namespace engine {
namespace {

/// Keeps the first touch and whether Escape went down, as game code reads them.
class InputProbe : public Component {
public:
    std::optional<Vec2> firstTouch;
    bool escape = false;

protected:
    void Update() override {
        // Once set, the position is left alone, so later touches cannot replace the tap's starting
        // point.
        if (!firstTouch && Input::GetTouchCount() > 0) {
            firstTouch = Input::GetTouch(0).position;
        }
        // GetKeyDown() holds for one frame only, and the test looks after the run, so the answer
        // is kept.
        escape = escape || Input::GetKeyDown(Key::Escape);
    }
};

class SdlPlayInputTest : public testing::WindowTest {};

TEST_F(SdlPlayInputTest, AScriptPlaysThroughSdlEventsInTheMainLoopAndSavesFrames) {
    SceneObject& root = world.CreateObjectWith<ui::RectTransform>("Canvas");
    root.AddComponent<ui::Canvas>().referenceResolution = {kWidth, kHeight};
    auto& canvas = *root.GetTransformAs<ui::RectTransform>();
    ui::RectTransform& button = testing::MakeRect(world, "Send", canvas, {100, 100}, {120, 40});
    button.Owner().AddComponent<ui::Image>().color = {1, 0, 0, 1};
    int clicks = 0;
    button.Owner().AddComponent<ui::Button>().onClick.AddListener([&clicks] { ++clicks; });
    ui::RectTransform& box = testing::MakeRect(world, "Name", canvas, {300, 100}, {200, 40});
    box.Owner().AddComponent<ui::Image>().color = {0, 0, 1, 1};
    auto& field = box.Owner().AddComponent<ui::InputField>();
    field.textComponent =
        &testing::MakeRect(world, "Shown", box, {0, 0}, {200, 40}).Owner().AddComponent<ui::Text>();
    InputProbe& probe = SceneObject::Create("Probe").AddComponent<InputProbe>();

    std::string shot = ScreenshotPath();
    std::filesystem::remove(shot);
    // The typed text is 66 bytes long, more than the 32 an SDL text event can hold, so it has to
    // arrive in several events and still join up without a gap.
    auto script = ParsePlayScript(
        "tap Send\n"
        "type Name \"halo dunia, panjang sekali teksnya: lebih dari "
        "tiga puluh dua bait\"\n"
        "key Escape\n"
        "screenshot " +
            QuotePlayArgument(shot) + "\n",
        "t.play");
    ASSERT_TRUE(script) << script.Message();
    auto owned = std::make_unique<SdlBackend>(Options());
    // The input keeps working after the move below, because moving the unique_ptr hands over
    // ownership while the backend stays where it is.
    SdlPlayInput input(*owned);
    std::ostringstream out;
    PlayScriptRunner runner(std::move(script).Value(), input, out);
    AppOptions options;
    options.clock = ClockMode::FixedStep;
    // Ends the run even if the script gets stuck.
    options.maxFrames = 100;
    App app(world, std::move(owned), options);
    app.SetFrameDriver(&runner);
    ASSERT_TRUE(app.Run());
    runner.RunEnded(world);

    EXPECT_TRUE(runner.Succeeded()) << out.str();
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(probe.firstTouch);
    // The rectangle is in screen pixels, as the probe's touch is. The position went through SDL's
    // coordinates and back, hence the small tolerance.
    Vec2 centre = ui::UiQuery::ScreenRect(button.Owner())->Center();
    EXPECT_NEAR(probe.firstTouch->x, centre.x, 0.01f);
    EXPECT_NEAR(probe.firstTouch->y, centre.y, 0.01f);
    EXPECT_EQ(field.GetText(),
              "halo dunia, panjang sekali teksnya: lebih dari tiga puluh dua bait");
    EXPECT_TRUE(probe.escape);

    int w = 0, h = 0, channels = 0;
    stbi_uc* png = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr) << out.str();
    ASSERT_EQ(w, world.screenWidth);
    // The PNG's rows run from the top while the centre counts from the bottom, so the row is
    // turned over. In a 640 x 360 picture, a centre of (160, 120) is in row 239, at byte 4 * (160
    // + 640 * 239) = 612480.
    const stbi_uc* pixel =
        png + 4 * (static_cast<int>(centre.x) + w * (h - 1 - static_cast<int>(centre.y)));
    EXPECT_GT(pixel[0], 200) << "the button is drawn red where the script tapped";
    EXPECT_LT(pixel[2], 60);
    stbi_image_free(png);
}

TEST_F(SdlPlayInputTest, AScreenshotThatCannotBeSavedFailsTheScript) {
    auto script = ParsePlayScript(
        "screenshot " + QuotePlayArgument(ScreenshotPath() + ".missing/x.png") + "\nlog after\n",
        "t.play");
    ASSERT_TRUE(script) << script.Message();
    auto owned = std::make_unique<SdlBackend>(Options());
    SdlPlayInput input(*owned);
    std::ostringstream out;
    PlayScriptRunner runner(std::move(script).Value(), input, out);
    AppOptions options;
    options.clock = ClockMode::FixedStep;
    options.maxFrames = 20;
    App app(world, std::move(owned), options);
    app.SetFrameDriver(&runner);
    // The App's own run still succeeds; the failed step shows only in the runner's result and
    // output.
    ASSERT_TRUE(app.Run());
    runner.RunEnded(world);
    EXPECT_FALSE(runner.Succeeded());
    EXPECT_NE(out.str().find("screenshot not saved"), std::string::npos) << out.str();
    // A failed step stops the script, so the log line after it must not be printed.
    EXPECT_EQ(out.str().find("play: after"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace engine
