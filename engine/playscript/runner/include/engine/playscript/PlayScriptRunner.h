#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/app/App.h"
#include "engine/playscript/PlayInput.h"
#include "engine/playscript/PlayScript.h"

namespace engine {

/// Reads and checks the play script in a file (see ParsePlayScript); messages name the file.
Result<PlayScript> LoadPlayScript(const std::filesystem::path& path);

/// Options of a play-script run.
struct PlayScriptOptions {
    /// Frames a drag moves over between its press and its release (>= 1).
    int dragFrames = 10;
};

/// Plays a script through a world's input path, one step at the start of each frame of the
/// main loop (App::SetFrameDriver), in the same way with and without a window. A tap is a
/// finger down fed before one frame and up before the next; the next command starts on the
/// frame after, seeing what the release did. Checks and logs take no frame. Waits count game
/// time without the time scale (World::unscaledTime), so a paused game does not stall them.
/// Each command is echoed to `out` with the frame and the time; the first failing check or
/// timed-out wait prints what was expected and what is on screen, and ends the run. When the
/// script ends or fails it asks the application to quit.
class PlayScriptRunner final : public FrameDriver {
public:
    /// `input` and `out` must outlive the runner.
    PlayScriptRunner(PlayScript script, PlayInput& input, std::ostream& out,
                     PlayScriptOptions options = {});

    void BeforeFrame(World& world) override;
    /// Tells the runner the main loop has stopped; a script cut short (a closed window, a
    /// frame limit) counts as failed and says where it stopped. A script whose last command
    /// ended the game (a tap on a quit button) ran to its end.
    void RunEnded(World& world);

    /// Every command ran and none failed.
    bool Succeeded() const { return state_ == State::Done; }
    /// 0 when the script ran to its end, else 1.
    int ExitCode() const { return Succeeded() ? 0 : 1; }

private:
    enum class State { Running, Done, Failed };
    using FrameStep = std::function<void()>;

    bool Start(World& world, const PlayCommand& command);  // false: it needs more frames
    bool Poll(World& world);                               // the current wait is over
    bool Tap(Vec2 point);
    bool TapObject(World& world, const PlayCommand& command);
    bool StartWidgetCommand(World& world, const PlayCommand& command);
    bool Screenshot(const PlayCommand& command);
    void Fail(World& world, const std::string& expected, const std::string& found);
    void Finish(World& world, State state);
    std::string Where(const World& world) const;

    std::deque<PlayCommand> commands_;
    PlayCommand current_;
    PlayInput& input_;
    std::ostream& out_;
    PlayScriptOptions options_;
    std::deque<FrameStep> frames_;  // input of the coming frames, one entry a frame
    bool waiting_ = false;          // current_ waits for time or a condition
    double waitEnd_ = 0;
    bool screenshotPending_ = false;
    bool started_ = false;
    std::size_t done_ = 0;
    State state_ = State::Running;
};

}  // namespace engine
