/*
 * Plays short scripts against a small interface in a headless main loop and checks the clicks, the
 * input seen per frame, the echoed log and the exit code. Play parses the text, hands the runner
 * to the App as its frame driver, runs the loop with a fixed step and then tells the runner that
 * the run has ended. The expected times follow from a step of 1/60 s, so frame 30 is 0.500 s.
 * Positions follow from a screen of 1920 x 1080 pixels whose middle is the canvas origin. The
 * parameterized suite at the end reuses the fixture for commands that must fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/playscript/PlayScriptRunner.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

/// Records what the input of each frame held, as game code reads it.
class InputProbe : public Component {
public:
    // A copy of one frame's input, taken while that frame is current, so tests can look at it
    // after the run.
    struct Frame {
        std::int64_t frame = 0;
        std::vector<Touch> touches;
        bool escapeDown = false, escapeUp = false;
    };
    std::vector<Frame> frames;

    // Flattens the recorded frames into the touches that started, in order of time. A tap or drag
    // counts once here, however many frames it lasts.
    std::vector<Touch> Began() const {
        std::vector<Touch> began;
        for (const Frame& f : frames) {
            for (const Touch& t : f.touches) {
                if (t.phase == TouchPhase::Began) {
                    began.push_back(t);
                }
            }
        }
        return began;
    }

protected:
    // Adds one entry per update, so the size of frames is also the number of frames the run
    // simulated. Index 0 is the first frame of the run.
    void Update() override {
        Frame f;
        f.frame = Time::FrameCount();
        for (int i = 0; i < Input::GetTouchCount(); ++i) {
            f.touches.push_back(Input::GetTouch(i));
        }
        f.escapeDown = Input::GetKeyDown(Key::Escape);
        f.escapeUp = Input::GetKeyUp(Key::Escape);
        frames.push_back(f);
    }
};

/// Counts the clicks on its world object.
class ClickCounter : public Component, public ui::IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(ui::PointerEventData&) override { ++clicks; }
};

/// Shows an object once `delay` seconds of game time have passed.
class Revealer : public Component {
public:
    Ref<SceneObject> target;
    float delay = 0.5f;

protected:
    void Update() override {
        if (target && Time::TimeSinceStart() >= delay) {
            target->SetActive(true);
        }
    }
};

/// A small screen: a status line, a button labelled "Kirim" that sets it, a text field, a
/// slider with a marker at its right end, and a popup that is hidden at first.
class PlayScriptRunnerTest : public ui::testing::UiTest {
protected:
    PlayScriptRunnerTest() {
        status = &MakeRect("Status", {0, 300}, {600, 60}).Owner().AddComponent<ui::Text>();
        // The tags are there on purpose: the failure reports below expect plain "Siap", without
        // the markup.
        status->SetText("<b>Siap</b>");
        ui::Button& send = MakeButton("Send", {0, 0}, {300, 100}, clicks);
        send.onClick.AddListener([this] { status->SetText("Terkirim"); });
        ui::RectTransform& label =
            MakeRect("Label", {}, {}, send.Owner().GetTransformAs<ui::RectTransform>());
        // Anchors from corner to corner with no extra size stretch the label over the whole
        // button. A tap on the label's text therefore lands inside the button, and its click has
        // to reach the button.
        label.SetAnchors({0, 0}, {1, 1});
        label.SetSizeDelta({0, 0});
        label.Owner().AddComponent<ui::Text>().SetText("Kirim");

        ui::Image& box = MakeImage("Name", {0, -200}, {400, 60});
        field = &box.Owner().AddComponent<ui::InputField>();
        // The field shows its text through a separate child, so the Text component is on "Shown"
        // and not on "Name" itself.
        field->textComponent =
            &MakeRect("Shown", {0, 0}, {380, 50}, box.Rect()).Owner().AddComponent<ui::Text>();

        ui::Image& bar = MakeImage("Speed", {-400, -350}, {400, 40});
        slider = &bar.Owner().AddComponent<ui::Slider>();
        // The bar is 400 wide around x = -400, so its right end is at x = -200, the marker's x.
        // The marker lies 70 units lower, which a horizontal slider should not mind.
        MakeImage("End", {-200, -420}, {10, 10});

        ui::Image& popup = MakeImage("Popup", {500, 300}, {300, 100});
        MakeRect("Message", {}, {280, 80}, popup.Rect())
            .Owner()
            .AddComponent<ui::Text>()
            .SetText("Muncul");
        // Hidden after its message has been built. From then on only the revealer shows it, once
        // 0.5 s of game time have passed.
        popup.Owner().SetActive(false);
        revealer = &SceneObject::Create("Revealer").AddComponent<Revealer>();
        revealer->target = &popup.Owner();
        probe = &SceneObject::Create("Probe").AddComponent<InputProbe>();
    }

    /// Plays `text` in the main loop as the game does without a window; gives the echo.
    std::string Play(const std::string& text, std::int64_t maxFrames = 3000) {
        auto script = ParsePlayScript(text, "t.play");
        EXPECT_TRUE(script) << script.Message();
        StatePlayInput input(world);
        std::ostringstream out;
        PlayScriptRunner runner(std::move(script).Value(), input, out);
        AppOptions options;
        // Game time advances by the same step in every frame, whatever the speed of the machine,
        // which is what lets the tests expect exact frames and times.
        options.clock = ClockMode::FixedStep;
        options.maxFrames = maxFrames;
        App app(world, std::make_unique<HeadlessBackend>(), options);
        // Has to be set before Run, because the runner feeds the script's commands into the loop
        // from there.
        app.SetFrameDriver(&runner);
        Status run = app.Run();
        EXPECT_TRUE(run) << run.Message();
        // Must come after the loop and before the exit code is read. This is where the runner
        // learns that no more frames follow and can report a script that was cut short.
        runner.RunEnded(world);
        exitCode = runner.ExitCode();
        return out.str();
    }

    int clicks = 0;
    // Starts at -1, so a test that reads it without playing a script matches neither success (0)
    // nor failure (1).
    int exitCode = -1;
    ui::Text* status = nullptr;
    ui::InputField* field = nullptr;
    ui::Slider* slider = nullptr;
    Revealer* revealer = nullptr;
    InputProbe* probe = nullptr;
};

bool Has(const std::string& out, const std::string& fragment) {
    return out.find(fragment) != std::string::npos;
}

TEST_F(PlayScriptRunnerTest, TapsByPathNameOrTextAreTouchesThatReachTheButton) {
    // Keeps the popup hidden for the whole run.
    revealer->target = {};
    std::string out = Play(
        "tap Canvas/Send\n"
        "tap Send\n"
        "# the label's text\n"
        "tap Kirim\n"
        "expect text Status Terkirim\n");
    EXPECT_EQ(exitCode, 0) << out;
    EXPECT_EQ(clicks, 3);
    // Each tap is a touch of the frame's input, down one frame and up the next.
    std::vector<Touch> began = probe->Began();
    ASSERT_EQ(began.size(), 3u);
    // The button is centred on the canvas, so its middle is half of 1920 and half of 1080.
    EXPECT_FLOAT_EQ(began[0].position.x, 960);
    EXPECT_FLOAT_EQ(began[0].position.y, 540);
    EXPECT_EQ(probe->frames[0].touches.at(0).phase, TouchPhase::Began);
    EXPECT_EQ(probe->frames[1].touches.at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Has(out, "play: line 1 (frame 0, 0.000 s): tap Canvas/Send\n")) << out;
    EXPECT_TRUE(Has(out, "play: line 2 (frame 2, 0.033 s): tap Send\n")) << out;
    EXPECT_TRUE(Has(out, "play: line 4 (frame 4, 0.067 s): tap Kirim\n")) << out;
    EXPECT_TRUE(Has(out, "play: line 5 (frame 6, 0.100 s): expect text Status Terkirim\n")) << out;
    EXPECT_TRUE(Has(out, "play: the script ran to its end (4 commands, frame 6, 0.100 s)\n"))
        << out;
}

TEST_F(PlayScriptRunnerTest, TypeFocusesTheFieldAndTypesIntoIt) {
    // The value holds a space and is quoted in both commands. The check names the field itself,
    // although the Text component is on its child.
    std::string out = Play("type Name \"1000 001\"\nexpect text Name \"1000 001\"\n");
    EXPECT_EQ(exitCode, 0) << out;
    EXPECT_EQ(field->GetText(), "1000 001");
}

TEST_F(PlayScriptRunnerTest, AKeyIsDownOnOneFrameAndUpOnTheNext) {
    std::string out = Play("key Escape\n");
    EXPECT_EQ(exitCode, 0) << out;
    // The run ends as soon as the release has been seen; no idle frame follows.
    ASSERT_EQ(probe->frames.size(), 2u);
    EXPECT_TRUE(probe->frames[0].escapeDown);
    EXPECT_FALSE(probe->frames[0].escapeUp);
    EXPECT_TRUE(probe->frames[1].escapeUp);
}

TEST_F(PlayScriptRunnerTest, ADragMovesTheFingerFromOneWidgetToAnother) {
    slider->SetRange(0, 1);
    // Starting at the far end means the final 1 can only come from the drag.
    slider->SetValue(0);
    std::string out = Play("drag Speed End\n");
    EXPECT_EQ(exitCode, 0) << out;
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    // Press, ten moves, release: twelve frames.
    EXPECT_EQ(probe->frames.size(), 12u);
}

TEST_F(PlayScriptRunnerTest, TapScreenCountsPixelsFromTheTopLeftCorner) {
    std::string out = Play("tap-screen 100 50\n");
    EXPECT_EQ(exitCode, 0) << out;
    ASSERT_EQ(probe->Began().size(), 1u);
    EXPECT_FLOAT_EQ(probe->Began()[0].position.x, 100);
    // Input positions count y from the bottom edge, so 50 pixels from the top is 1030.
    EXPECT_FLOAT_EQ(probe->Began()[0].position.y, 1080 - 50);
}

TEST_F(PlayScriptRunnerTest, TapObjectTapsAWorldObjectWhereTheCameraShowsIt) {
    revealer->target = {};
    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetTag("MainCamera");
    // Ten metres back on the z axis, so the crate at z = 0 is 10 m ahead of the camera.
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>();
    PhysicsWorld::Of(world);
    SceneObject& crate = SceneObject::Create("Crate");
    crate.GetTransform().SetPosition({5, 0, 0});
    crate.AddComponent<BoxCollider>().size = {2, 2, 2};
    auto& counter = crate.AddComponent<ClickCounter>();
    // At 10 m the view reaches about 10.3 m to either side, so x = 90 is far outside it.
    SceneObject::Create("Buoy").AddComponent<BoxCollider>().GetTransform().SetPosition({90, 0, 0});

    std::string out = Play("tap-object Crate\ntap-object Buoy\n");
    EXPECT_EQ(counter.clicks, 1) << out;
    // The tap on the buoy fails before any touch is made, so the crate's touch is the only one.
    ASSERT_EQ(probe->Began().size(), 1u);
    // The crate's middle: 5 m right of the view's axis, 10 m ahead, a 60-degree view.
    EXPECT_NEAR(probe->Began()[0].position.x, 960 + 5 / std::tan(0.5236f) / 10 * 540, 1);
    EXPECT_NEAR(probe->Began()[0].position.y, 540, 1);
    EXPECT_EQ(exitCode, 1) << "the buoy is off the screen";
    EXPECT_TRUE(Has(out,
                    "  expected: \"Buoy\" on the screen, clear of the interface\n"
                    "  found: no part of it shows: off the screen, behind something or under the "
                    "interface\n"))
        << out;
}

TEST_F(PlayScriptRunnerTest, WaitsCountGameTimeAndWaitUntilSeesWhatAppears) {
    // The scene exists before the script starts, so the first wait is over on frame 0 and takes no
    // game time.
    world.Scenes().CreateScene("Harbour");
    std::string out = Play(
        "wait-until scene Harbour\n"
        "wait-until shown Muncul 2\n"
        "expect shown Popup\n"
        "wait 1\n"
        "log \"all in\"\n");
    EXPECT_EQ(exitCode, 0) << out;
    // The popup appears after 0.5 s, which is 30 steps, well inside the timeout of 2 s.
    EXPECT_TRUE(Has(out, "play: line 3 (frame 30, 0.500 s): expect shown Popup\n")) << out;
    // One second more is 60 frames, hence frame 90. A log command gives two lines: the echoed
    // command, then its text.
    EXPECT_TRUE(Has(out, "play: line 5 (frame 90, 1.500 s): log \"all in\"\nplay: all in\n"))
        << out;
}

TEST_F(PlayScriptRunnerTest, AFailedCheckEndsTheRunAndShowsWhatIsOnScreen) {
    std::string out = Play("expect text Status Salah\ntap Send\n");
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(clicks, 0) << "nothing after the failed line runs";
    EXPECT_TRUE(probe->frames.empty()) << "the run ends before another frame";
    // The script says "Status", but the report gives the full path of the widget that was found.
    // The listing then shows each visible text of the canvas with its path, which helps to correct
    // the script.
    EXPECT_TRUE(Has(out,
                    "play: line 1 failed (frame 0, 0.000 s): expect text Status Salah\n"
                    "  expected: \"Canvas/Status\" showing \"Salah\"\n"
                    "  found: \"Siap\"\n"
                    "  on screen (canvas \"Canvas\"):\n"
                    "    Canvas/Status: \"Siap\"\n"
                    "    Canvas/Send/Label: \"Kirim\"\n"))
        << out;
    EXPECT_FALSE(Has(out, "Muncul")) << "hidden texts are not on screen";
    EXPECT_FALSE(Has(out, "line 2")) << out;
}

TEST_F(PlayScriptRunnerTest, AFailureShowsTheTextsOfTheTopmostCanvasThatHasAny) {
    // A fade over everything, shown and empty, as a loading screen between scenes is.
    SceneObject& fade = world.CreateObjectWith<ui::RectTransform>("Fade");
    // Order 10 is meant to put this canvas above the one of the fixture. It holds an image but no
    // text, so the report has to pass over it and list the canvas below.
    fade.AddComponent<ui::Canvas>().sortingOrder = 10;
    fade.AddComponent<ui::Image>();
    std::string out = Play("expect text Status Salah\n");
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(Has(out, "  on screen (canvas \"Canvas\"):\n    Canvas/Status: \"Siap\"\n")) << out;
}

TEST_F(PlayScriptRunnerTest, ARunCutShortFailsAndSaysWhere) {
    // Waiting 5 s needs 300 frames and the loop stops after 10, at 10/60 = 0.167 s. Reaching the
    // frame limit is no error of the loop, so the failure has to come from the runner.
    std::string out = Play("wait 5\n", 10);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(Has(out,
                    "play: the run stopped before the script ended (frame 10, 0.167 s, at "
                    "line 1)\n"))
        << out;
}

TEST_F(PlayScriptRunnerTest, AScriptWhoseLastTapQuitsTheGameRanToItsEnd) {
    ui::Button& quit = MakeButton("Quit", {600, 0}, {200, 100}, clicks);
    // The quit is requested by the click, when the finger goes up on frame 1. The tap is then
    // complete and no command is left, so ending on frame 2 counts as success.
    quit.onClick.AddListener([this] { world.Service<Platform>().RequestQuit(); });
    std::string out = Play("tap Quit\n");
    EXPECT_EQ(exitCode, 0) << out;
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Has(out, "play: the script ran to its end (1 command, frame 2, 0.033 s)\n")) << out;
}

TEST_F(PlayScriptRunnerTest, AGameThatQuitsBeforeTheScriptEndsFailsIt) {
    ui::Button& quit = MakeButton("Quit", {600, 0}, {200, 100}, clicks);
    quit.onClick.AddListener([this] { world.Service<Platform>().RequestQuit(); });
    std::string out = Play("tap Quit\ntap Send\n");
    EXPECT_EQ(exitCode, 1) << out;
    EXPECT_TRUE(Has(out,
                    "play: the run stopped before the script ended (frame 2, 0.033 s, at "
                    "line 1)\n"))
        << out;
}

TEST_F(PlayScriptRunnerTest, ScreenshotsWithoutAWindowAreSkipped) {
    std::string out = Play("screenshot shot.png\nlog done\n");
    // A skipped screenshot does not fail the script, so the same script can run with or without a
    // window.
    EXPECT_EQ(exitCode, 0) << out;
    EXPECT_TRUE(Has(out, "play: no window, no screenshot shot.png\n")) << out;
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

struct Failing {
    std::string line;
    std::string expected;
    std::string found;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter. Without
// it, a failure would print the struct as raw bytes. It has to stay in the namespace of Failing.
void PrintTo(const Failing& failing, std::ostream* os) {
    *os << failing.line;
}

class PlayScriptFailureTest : public PlayScriptRunnerTest,
                              public ::testing::WithParamInterface<Failing> {};

TEST_P(PlayScriptFailureTest, FailsWithWhatWasExpectedAndWhatWasFound) {
    // Several rows need the popup hidden. The row that waits 0.5 s for it would otherwise race
    // with the revealer, whose delay is also 0.5 s.
    revealer->target = {};
    std::string out = Play(GetParam().line + "\n");
    EXPECT_EQ(exitCode, 1) << out;
    EXPECT_TRUE(Has(out, "  expected: " + GetParam().expected + "\n")) << out;
    EXPECT_TRUE(Has(out, "  found: " + GetParam().found + "\n")) << out;
    EXPECT_TRUE(Has(out, "  on screen (canvas \"Canvas\"):\n")) << out;
}

// A hidden widget is found by its name and reported as hidden, but its text is not searched:
// "Popup" gives "it is hidden", while "Muncul" gives no match at all. In the tap-screen row, x =
// 1920 is the first column past the right edge, since the columns run from 0 to 1919.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptFailureTest,
    ::testing::Values(
        Failing{"tap Ghost", "a widget \"Ghost\"", "none of that path, name or text"},
        Failing{"tap Popup", "\"Canvas/Popup\" shown", "it is hidden"},
        Failing{"type Send 1000001", "an input field \"Send\"",
                "\"Canvas/Send\" is no input field"},
        Failing{"expect shown Muncul", "a widget \"Muncul\"", "none of that path, name or text"},
        Failing{"expect text Canvas/Nothing x", "a widget \"Canvas/Nothing\"",
                "none of that path, name or text"},
        Failing{"drag Speed Popup", "a shown widget \"Popup\" to drag to",
                "\"Canvas/Popup\" is hidden"},
        Failing{"wait-until shown Popup 0.5", "a shown widget \"Popup\" within 0.5 s",
                "\"Canvas/Popup\" is hidden"},
        Failing{"wait-until scene Elsewhere 0.25", "the scene \"Elsewhere\" loaded within 0.25 s",
                "loaded scenes: \"Untitled\""},
        Failing{"tap-screen 1920 10", "a point on the screen", "the screen is 1920 x 1080 pixels"},
        Failing{"tap-object Ghost", "a world object \"Ghost\"",
                "no active object of that name in the loaded scenes"},
        Failing{"tap-object Popup", "a world object \"Popup\"",
                "no active object of that name in the loaded scenes"},
        Failing{"tap-object Send", "\"Send\" on the screen, clear of the interface",
                "nothing in the world takes taps"}),
    [](const ::testing::TestParamInfo<Failing>& info) {
        std::string name;
        for (char c : info.param.line) {
            // Test names may hold only letters, digits and underscores and must be unique, so
            // "tap-object Ghost" becomes tap_object_Ghost. Two lines that differ only in
            // punctuation would clash. The cast matters because isalnum is undefined for negative
            // char values.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
}  // namespace engine
