// Playing a script's commands frame by frame through the input path.
#include "engine/playscript/PlayScriptRunner.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <utility>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/playscript/ScreenReading.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiQuery.h"

namespace engine {

namespace {

namespace UiQuery = ui::UiQuery;

// Frame times add up with rounding; a wait of whole frames must not take one more.
constexpr double kTimeSlack = 1e-6;

// Turns a parsed script into timed input and checks. BeforeFrame first feeds one queued step, or
// else settles a pending screenshot or wait, and only then starts commands, running them in a row
// until one needs a later frame. Start carries out a command, feeding its first input at once and
// queuing the rest in frames_; current_ keeps the command for the polls and messages of later
// frames. Every failure goes through Fail to Finish, which fixes the state and asks for the quit,
// while RunEnded settles a run whose loop stopped first.
bool SceneLoaded(World& world, const std::string& name) {
    Scene* scene = world.Scenes().GetSceneByName(name);
    return scene && scene->IsLoaded();
}

// Joins the quoted names with commas; with no scene loaded it gives "none", so a failure message
// always has something after its colon.
std::string LoadedSceneNames(World& world) {
    std::string names;
    for (Scene* scene : world.Scenes().LoadedScenes()) {
        names += (names.empty() ? "" : ", ") + QuotePlayArgument(scene->Name());
    }
    return names.empty() ? "none" : names;
}

}  // namespace

Result<PlayScript> LoadPlayScript(const std::filesystem::path& path) {
    Result<std::string> text = ReadFile(path);
    if (!text) {
        return Result<PlayScript>::Error("Play script not read: " + text.Message());
    }
    return ParsePlayScript(text.Value(), path.string());
}

PlayScriptRunner::PlayScriptRunner(PlayScript script, PlayInput& input, std::ostream& out,
                                   PlayScriptOptions options)
    : commands_(std::make_move_iterator(script.commands.begin()),
                std::make_move_iterator(script.commands.end())),
      input_(input),
      out_(out),
      options_(options) {
    // At least one move is needed: with 0 the loop that queues the moves would add none, and the
    // drag would jump from press to release.
    options_.dragFrames = std::max(1, options_.dragFrames);
}

std::string PlayScriptRunner::Where(const World& world) const {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", world.unscaledTime);
    return "frame " + std::to_string(world.frameCount) + ", " + time + " s";
}

void PlayScriptRunner::BeforeFrame(World& world) {
    if (!started_) {
        // Without a window nothing else routes pointers to the interface.
        ui::EventSystem::Of(world);
        started_ = true;
    }
    // The loop may still run frames after the quit was asked for; a finished script feeds nothing
    // into them.
    if (state_ != State::Running) {
        return;
    }
    // Queued input goes ahead of everything else, one step a frame, so that the world handles each
    // step before the next. Returning even after the last step gives the release its own frame
    // before another command looks at the screen.
    if (!frames_.empty()) {
        FrameStep step = std::move(frames_.front());
        frames_.pop_front();
        step();
        return;
    }
    if (screenshotPending_) {
        // An empty optional means the picture is not ready yet, so the script holds here and asks
        // again next frame. Once it is saved, control falls through and the next command starts in
        // this same frame.
        std::optional<Status> saved = input_.ScreenshotResult();
        if (!saved) {
            return;
        }
        screenshotPending_ = false;
        if (!*saved) {
            Fail(world, "the screenshot " + QuotePlayArgument(current_.target), saved->Message());
            return;
        }
        out_ << "play: saved " << current_.target << "\n";
    }
    // A false Poll means either still waiting or timed out; in the second case Fail has already
    // ended the run.
    if (waiting_ && !Poll(world)) {
        return;
    }
    while (!commands_.empty()) {
        current_ = std::move(commands_.front());
        commands_.pop_front();
        // Counted on starting, so the total in the closing line includes the last command, and 0
        // tells RunEnded that current_ was never filled.
        ++done_;
        // Flushed, so that the lines stay in order with the log's when both go to one file.
        out_ << "play: line " << current_.line << " (" << Where(world) << "): " << current_.source
             << "\n"
             << std::flush;
        // False also covers a command that failed, so the loop must stop here; going on would
        // reach the Done below and overwrite the failure.
        if (!Start(world, current_)) {
            return;
        }
    }
    // Reached once no command is left and the last one needs no more frames. A closing tap pressed
    // before frame 10 is released before frame 11, and the script ends before frame 12.
    Finish(world, State::Done);
}

// True lets the next command start in the same frame. False means that input is queued, a wait or
// screenshot is pending, or the command failed.
bool PlayScriptRunner::Start(World& world, const PlayCommand& c) {
    switch (c.kind) {
        case PlayCommandKind::Tap:
        case PlayCommandKind::Type:
        case PlayCommandKind::Drag:
        case PlayCommandKind::ExpectShown:
        case PlayCommandKind::ExpectText:
            return StartWidgetCommand(world, c);
        case PlayCommandKind::TapScreen: {
            auto w = static_cast<float>(world.screenWidth);
            auto h = static_cast<float>(world.screenHeight);
            // Valid pixels stop one short of the size: on a screen 1280 wide, x = 1279 passes and
            // x = 1280 fails.
            if (c.point.x >= w || c.point.y >= h) {
                Fail(world, "a point on the screen",
                     "the screen is " + std::to_string(world.screenWidth) + " x " +
                         std::to_string(world.screenHeight) + " pixels");
                return false;
            }
            // Script points are read off a picture: from the top-left corner, y down.
            return Tap({c.point.x, h - c.point.y});
        }
        case PlayCommandKind::TapObject:
            return TapObject(world, c);
        case PlayCommandKind::PressKey: {
            Key key = c.key;
            input_.KeyDown(key);
            // The release waits for the next frame, so that one whole frame sees the key held.
            frames_.push_back([this, key] { input_.KeyUp(key); });
            return false;
        }
        case PlayCommandKind::Wait:
        case PlayCommandKind::WaitUntilShown:
        case PlayCommandKind::WaitUntilScene:
            waiting_ = true;
            waitEnd_ = world.unscaledTime + c.seconds;
            // Polled at once, so a condition that already holds, or a wait of 0 seconds, costs no
            // frame.
            return Poll(world);
        case PlayCommandKind::Screenshot:
            return Screenshot(c);
        case PlayCommandKind::Log:
            out_ << "play: " << c.target << "\n";
            return true;
    }
    return true;
}

bool PlayScriptRunner::StartWidgetCommand(World& world, const PlayCommand& c) {
    // A text check looks up its widget by path or name only. Matching by shown text as well could
    // pick a label because of the very words under test.
    SceneObject* widget = c.kind == PlayCommandKind::ExpectText
                              ? UiQuery::Find(world, c.target)
                              : playscript::FindWidget(world, c.target);
    if (!widget) {
        Fail(world, "a widget " + QuotePlayArgument(c.target), "none of that path, name or text");
        return false;
    }
    std::string path = QuotePlayArgument(UiQuery::PathOf(*widget));
    if (c.kind == PlayCommandKind::ExpectText) {
        std::string shown = UiQuery::TextOf(*widget);
        if (shown != c.text) {
            Fail(world, path + " showing " + QuotePlayArgument(c.text), QuotePlayArgument(shown));
            return false;
        }
        return true;
    }
    // Text checks have returned by now, so visibility counts only for the other commands;
    // FindWidget can hand back a hidden object when nothing shown matches.
    if (!UiQuery::IsShown(*widget)) {
        Fail(world, path + " shown", "it is hidden");
        return false;
    }
    if (c.kind == PlayCommandKind::ExpectShown) {
        return true;
    }
    Vec2 point = UiQuery::ScreenRect(*widget)->Center();
    if (c.kind == PlayCommandKind::Tap) {
        return Tap(point);
    }
    if (c.kind == PlayCommandKind::Type) {
        if (!widget->GetComponent<ui::InputField>()) {
            Fail(world, "an input field " + QuotePlayArgument(c.target),
                 path + " is no input field");
            return false;
        }
        // A player taps the field first; the text arrives once it has the focus.
        Tap(point);
        // Queued behind the release that Tap just added: press now, release next frame, text the
        // frame after.
        frames_.push_back([this, text = c.text] { input_.Type(text); });
        return false;
    }
    SceneObject* to = playscript::FindWidget(world, c.text);
    // The far end is checked before the press, so a drag that cannot finish leaves no finger down.
    if (!to || !UiQuery::IsShown(*to)) {
        Fail(world, "a shown widget " + QuotePlayArgument(c.text) + " to drag to",
             to ? QuotePlayArgument(UiQuery::PathOf(*to)) + " is hidden"
                : "none of that path, name or text");
        return false;
    }
    Vec2 end = UiQuery::ScreenRect(*to)->Center();
    input_.TouchDown(point);
    for (int i = 1; i <= options_.dragFrames; ++i) {
        // Runs from one step past the start to exactly 1. With 10 frames, a drag from x = 100 to x
        // = 200 moves to 110, 120 and so on up to 200. Both ends were fixed when the command
        // started, so a target that moves meanwhile is not followed.
        float t = static_cast<float>(i) / static_cast<float>(options_.dragFrames);
        Vec2 p{Lerp(point.x, end.x, t), Lerp(point.y, end.y, t)};
        frames_.push_back([this, p] { input_.TouchMove(p); });
    }
    // Released a frame after the last move, at the same point; with 10 moves the whole drag takes
    // 12 frames.
    frames_.push_back([this, end] { input_.TouchUp(end); });
    return false;
}

// Taps a world object at a screen point that the world's pointer target picks for it. The tap then
// goes through the same input as a finger, so the point has to be clear of the interface.
bool PlayScriptRunner::TapObject(World& world, const PlayCommand& c) {
    SceneObject* object = world.FindObject(c.target);
    if (!object) {
        Fail(world, "a world object " + QuotePlayArgument(c.target),
             "no active object of that name in the loaded scenes");
        return false;
    }
    ui::EventSystem& events = ui::EventSystem::Of(world);
    ui::WorldPointerTarget* target = events.WorldTarget();
    // A point under the interface would tap the interface instead.
    std::optional<Vec2> point =
        target ? target->ScreenPointOf(*object,
                                       [&events](Vec2 p) { return !events.IsPointerOverUI(p); })
               : std::nullopt;
    // Empty for two reasons, told apart in the message: no world target is set, or it found no
    // usable point on the object.
    if (!point) {
        Fail(world, QuotePlayArgument(c.target) + " on the screen, clear of the interface",
             target ? "no part of it shows: off the screen, behind something or under the "
                      "interface"
                    : "nothing in the world takes taps");
        return false;
    }
    return Tap(*point);
}

// Always returns false, since the release is still to come; callers can return its result
// directly.
bool PlayScriptRunner::Tap(Vec2 point) {
    input_.TouchDown(point);
    frames_.push_back([this, point] { input_.TouchUp(point); });
    return false;
}

bool PlayScriptRunner::Poll(World& world) {
    // With a wait ending at 2.5 s, a clock that rounding left at 2.4999995 already counts as
    // there, instead of costing one more frame.
    bool timeUp = world.unscaledTime + kTimeSlack >= waitEnd_;
    bool met = false;
    std::string found;
    switch (current_.kind) {
        case PlayCommandKind::Wait:
            met = timeUp;
            break;
        case PlayCommandKind::WaitUntilShown: {
            SceneObject* widget = playscript::FindWidget(world, current_.target);
            met = widget && UiQuery::IsShown(*widget);
            found = widget ? QuotePlayArgument(UiQuery::PathOf(*widget)) + " is hidden"
                           : "none of that path, name or text";
            break;
        }
        // Only the three wait kinds set waiting_, so what is left here is the wait for a scene.
        default:
            met = SceneLoaded(world, current_.target);
            found = "loaded scenes: " + LoadedSceneNames(world);
            break;
    }
    // Tested before the timeout, so a condition that comes true on the very frame the time runs
    // out still passes.
    if (met) {
        waiting_ = false;
        return true;
    }
    // A plain wait never gets here with its time up, because that is its condition; the text below
    // needs only the two other kinds.
    if (timeUp) {
        waiting_ = false;
        std::string what = current_.kind == PlayCommandKind::WaitUntilShown
                               ? "a shown widget " + QuotePlayArgument(current_.target)
                               : "the scene " + QuotePlayArgument(current_.target) + " loaded";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", current_.seconds);
        Fail(world, what + " within " + seconds + " s", found);
    }
    return false;
}

bool PlayScriptRunner::Screenshot(const PlayCommand& c) {
    // A run that cannot take pictures notes it and goes on, so the same script still passes
    // without a window.
    if (!input_.CanScreenshot()) {
        out_ << "play: no window, no screenshot " << c.target << "\n";
        return true;
    }
    input_.RequestScreenshot(c.target);
    screenshotPending_ = true;
    return false;
}

// Reports on current_, so it must be called while the failing command is still there. The screen
// is described before the quit is asked for; callers return false afterwards.
void PlayScriptRunner::Fail(World& world, const std::string& expected, const std::string& found) {
    out_ << "play: line " << current_.line << " failed (" << Where(world)
         << "): " << current_.source << "\n"
         << "  expected: " << expected << "\n"
         << "  found: " << found << "\n"
         << playscript::DescribeScreen(world) << std::flush;
    Finish(world, State::Failed);
}

void PlayScriptRunner::Finish(World& world, State state) {
    if (state == State::Done) {
        out_ << "play: the script ran to its end (" << done_
             << (done_ == 1 ? " command, " : " commands, ") << Where(world) << ")\n"
             << std::flush;
    }
    state_ = state;
    // Drops input still queued, so nothing more is fed once the state is final.
    frames_.clear();
    world.Service<Platform>().RequestQuit();
}

void PlayScriptRunner::RunEnded(World& world) {
    // A run that already finished or failed has printed its result and keeps it.
    if (state_ != State::Running) {
        return;
    }
    // The last command's input was all fed and its frame ran (a tap that quits the game).
    if (commands_.empty() && frames_.empty() && !waiting_ && !screenshotPending_) {
        Finish(world, State::Done);
        return;
    }
    // Set directly rather than through Fail, because no expectation was missed: the loop ended
    // with commands, input, a wait or a screenshot outstanding.
    state_ = State::Failed;
    out_ << "play: the run stopped before the script ended (" << Where(world) << ", "
         << (done_ == 0 ? std::string("no command started")
                        : "at line " + std::to_string(current_.line))
         << ")\n";
}

}  // namespace engine
