#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/input/Key.h"

namespace engine {

/// What a command of a play script does (docs/play-scripts.md describes each).
enum class PlayCommandKind {
    Tap,             ///< tap PATH_OR_TEXT
    Type,            ///< type PATH TEXT
    Drag,            ///< drag PATH_FROM PATH_TO
    TapScreen,       ///< tap-screen X Y
    TapObject,       ///< tap-object NAME
    PressKey,        ///< key NAME
    Wait,            ///< wait SECONDS
    WaitUntilShown,  ///< wait-until shown PATH_OR_TEXT [TIMEOUT]
    WaitUntilScene,  ///< wait-until scene NAME [TIMEOUT]
    ExpectText,      ///< expect text PATH TEXT
    ExpectShown,     ///< expect shown PATH_OR_TEXT
    Screenshot,      ///< screenshot FILE
    Log,             ///< log TEXT
};

/// Game seconds a wait-until waits when the line gives no timeout.
constexpr double kDefaultPlayTimeout = 10;
/// The longest wait or timeout a line may ask for, in game seconds (a day of play).
constexpr double kMaxPlaySeconds = 86400;

/// One command of a play script, as read from its line.
struct PlayCommand {
    PlayCommandKind kind = PlayCommandKind::Log;
    /// 1-based line number in the script.
    int line = 0;
    /// The line as written, without surrounding white space (for echoes and messages).
    std::string source;
    /// The widget, world object, scene, file or log text the command names.
    std::string target;
    /// Type: the text typed; Drag: the widget dragged to; ExpectText: the text expected.
    std::string text;
    /// TapScreen: the point in pixels from the top-left corner of the screen, y down.
    Vec2 point;
    /// Wait: the time waited; WaitUntil*: the timeout (game seconds).
    double seconds = 0;
    /// PressKey: the key.
    Key key = Key::Unknown;
};

/// The commands of a play script, in order.
struct PlayScript {
    std::vector<PlayCommand> commands;
};

/// Reads a play script: one command a line, arguments separated by spaces or tabs; an
/// argument with spaces is written in double quotes, where \" stands for a quote, \\ for a
/// backslash and \n for a line break. Empty lines and lines that begin with # are skipped. The
/// first malformed line fails the whole script with "NAME:LINE: what is wrong: the line" (NAME is
/// `name`).
Result<PlayScript> ParsePlayScript(std::string_view text, std::string_view name);

/// `text` as one quoted argument of a play-script line (what ParsePlayScript reads back as
/// `text`); messages show texts so, ready to be copied into a script.
std::string QuotePlayArgument(std::string_view text);

}  // namespace engine
