// Reading play scripts: splitting lines into arguments and checking each command's form.
#include "engine/playscript/PlayScript.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Tab is let through because it separates arguments. The unsigned cast keeps UTF-8 bytes from 0x80
// up out of the first test; as negative chars they would pass for control characters.
bool IsControl(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
}

// Returns a view into the same characters, valid only as long as they are; a blank line gives an
// empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

/// The arguments of a line (see ParsePlayScript for the quoting rule), or what is wrong.
Result<std::vector<std::string>> SplitArguments(std::string_view line) {
    using Words = Result<std::vector<std::string>>;
    std::vector<std::string> words;
    std::size_t i = 0;
    // Each round skips blanks and then reads one plain or quoted argument. For example, type Name
    // "a \"b\"" gives the three words type, Name and a "b".
    while (true) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        // Tested after the blanks, so trailing ones do not add an empty argument.
        if (i == line.size()) {
            return words;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && !IsBlank(line[i])) {
                // Refuses a"b. A backslash has no special meaning in a plain word and is kept as
                // it is.
                if (line[i] == '"') {
                    return Words::Error("a quote inside a word (quote the whole argument)");
                }
                word += line[i++];
            }
            words.push_back(std::move(word));
            continue;
        }
        // Starts just past the opening quote. A closing quote right there gives an empty argument,
        // which is how a script writes an empty text.
        for (++i;; ++i) {
            if (i == line.size()) {
                return Words::Error("a quote is not closed");
            }
            if (line[i] == '"') {
                break;
            }
            if (line[i] != '\\') {
                word += line[i];
                continue;
            }
            // At the end of the line '\0' stands in for the missing character; it matches none of
            // the three allowed ones, so a final backslash is reported as a bad escape.
            char next = i + 1 < line.size() ? line[i + 1] : '\0';
            if (next != '"' && next != '\\' && next != 'n') {
                return Words::Error("a backslash in quotes must be followed by \", \\ or n");
            }
            word += next == 'n' ? '\n' : next;
            // Skips the escaped character, and the loop's own step then moves on, so an escaped
            // quote is not taken for the closing one.
            ++i;
        }
        ++i;
        if (i < line.size() && !IsBlank(line[i])) {
            return Words::Error("text right after a closing quote (put a space between)");
        }
        words.push_back(std::move(word));
    }
}

/// A number of seconds or pixels in [minimum, maximum]; `positive` excludes 0.
Result<double> Number(const std::string& word, std::string_view what, double maximum,
                      bool positive) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character it cannot use, so "5s" is caught by stop != end. It
    // also accepts "inf" and "nan", which the finite test refuses.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return Result<double>::Error(std::string(what) + " \"" + word + "\" is not a number");
    }
    // With positive set the lower bound is exclusive: a timeout of 0 is refused, while a wait of 0
    // is accepted.
    if (value < 0 || (positive && value == 0) || value > maximum) {
        return Result<double>::Error(std::string(what) + " " + word + " is out of range (" +
                                     (positive ? "above 0" : "0") + " to " +
                                     std::to_string(static_cast<long long>(maximum)) + ")");
    }
    return value;
}

// The form of one command; the argument counts leave out the command's own name.
struct Form {
    std::string_view name;
    std::string_view usage;  // the arguments, for messages
    std::size_t minArgs, maxArgs;
};

// Each row asks for at least one argument, and Build relies on that when it reads words[1]. The
// range for expect spans both its variants, so Build checks their exact counts itself. A new row
// also needs a branch in Build, whose last else takes any remaining name as log.
constexpr Form kForms[] = {
    {"tap", "PATH_OR_TEXT", 1, 1},
    {"type", "PATH TEXT", 2, 2},
    {"drag", "PATH_FROM PATH_TO", 2, 2},
    {"tap-screen", "X Y", 2, 2},
    {"tap-object", "NAME", 1, 1},
    {"key", "NAME", 1, 1},
    {"wait", "SECONDS", 1, 1},
    {"wait-until", "shown PATH_OR_TEXT [TIMEOUT] | scene NAME [TIMEOUT]", 2, 3},
    {"expect", "text PATH TEXT | shown PATH_OR_TEXT", 2, 3},
    {"screenshot", "FILE", 1, 1},
    {"log", "TEXT", 1, 1},
};

// Screens are not this wide; a larger coordinate is a typing slip.
constexpr double kMaxPixels = 100000;

/// The command of a line's arguments (`words[0]` is the command's name).
Result<PlayCommand> Build(const std::vector<std::string>& words) {
    using Command = Result<PlayCommand>;
    // words[0] exists because ParsePlayScript skips empty lines before splitting.
    const Form* form = nullptr;
    for (const Form& f : kForms) {
        if (f.name == words[0]) {
            form = &f;
        }
    }
    if (!form) {
        return Command::Error("unknown command \"" + words[0] + "\"");
    }
    std::size_t args = words.size() - 1;
    std::string usage = words[0] + " " + std::string(form->usage);
    if (args < form->minArgs || args > form->maxArgs) {
        return Command::Error(
            usage + " takes " +
            (form->minArgs == form->maxArgs
                 ? std::to_string(form->minArgs)
                 : std::to_string(form->minArgs) + " to " + std::to_string(form->maxArgs)) +
            " arguments, not " + std::to_string(args) + " (quote an argument with spaces)");
    }
    PlayCommand c;
    // The first argument is provisionally the target and the second the text, which suits commands
    // such as type and drag; the branches below replace or clear them where the arguments mean
    // something else.
    c.target = words[1];
    if (args >= 2) {
        c.text = words[2];
    }
    // The count check accepts a quoted empty argument, so emptiness needs its own test.
    auto needTarget = [&](const std::string& word, std::string_view what) -> Status {
        return word.empty() ? Status::Error(usage + ": the " + std::string(what) + " is empty")
                            : Status();
    };
    // index is where the optional timeout would stand among the words: in wait-until shown Panel 5
    // it is 3, which holds "5". Without that word the default applies.
    auto timeout = [&](std::size_t index) -> Status {
        c.seconds = kDefaultPlayTimeout;
        if (words.size() > index) {
            auto t = Number(words[index], "timeout", kMaxPlaySeconds, true);
            if (!t) {
                return t.ToStatus();
            }
            c.seconds = t.Value();
        }
        return {};
    };
    Status ok;
    std::string_view name = words[0];
    if (name == "tap") {
        c.kind = PlayCommandKind::Tap;
        ok = needTarget(c.target, "widget");
    } else if (name == "type") {
        c.kind = PlayCommandKind::Type;
        ok = needTarget(c.target, "widget");
    } else if (name == "drag") {
        c.kind = PlayCommandKind::Drag;
        ok = needTarget(c.target, "widget dragged from");
        if (ok) {
            ok = needTarget(c.text, "widget dragged to");
        }
    } else if (name == "tap-screen") {
        c.kind = PlayCommandKind::TapScreen;
        auto x = Number(words[1], "x", kMaxPixels, false);
        auto y = Number(words[2], "y", kMaxPixels, false);
        // When both coordinates are bad, the error for x is the one reported.
        ok = !x ? x.ToStatus() : y.ToStatus();
        if (ok) {
            c.point = {static_cast<float>(x.Value()), static_cast<float>(y.Value())};
        }
        // The coordinates were also copied into these two as text; from here on only the point
        // carries them.
        c.target.clear();
        c.text.clear();
    } else if (name == "tap-object") {
        c.kind = PlayCommandKind::TapObject;
        ok = needTarget(c.target, "object");
    } else if (name == "key") {
        c.kind = PlayCommandKind::PressKey;
        std::optional<Key> key = KeyFromName(c.target);
        if (!key) {
            ok = Status::Error("unknown key \"" + c.target +
                               "\" (keys: Escape, Return, Backspace, Delete, Tab, Space, "
                               "LeftArrow, Home, A to Z, Alpha0 to Alpha9, F1 to F12, ...)");
        } else {
            c.key = *key;
        }
    } else if (name == "wait") {
        c.kind = PlayCommandKind::Wait;
        auto s = Number(words[1], "seconds", kMaxPlaySeconds, false);
        ok = s.ToStatus();
        c.seconds = s ? s.Value() : 0;
        c.target.clear();
    } else if (name == "wait-until" || name == "expect") {
        // Both commands choose their variant by the first argument, which sits in c.target until
        // words[2] replaces it below.
        bool wait = name == "wait-until";
        if (c.target == "shown") {
            c.kind = wait ? PlayCommandKind::WaitUntilShown : PlayCommandKind::ExpectShown;
            // Three arguments pass the table's range for expect, but the third has a meaning only
            // for expect text.
            if (!wait && args == 3) {
                ok = Status::Error(usage + ": expect shown takes one widget");
            }
        } else if (c.target == "scene" && wait) {
            c.kind = PlayCommandKind::WaitUntilScene;
        } else if (c.target == "text" && !wait) {
            c.kind = PlayCommandKind::ExpectText;
            // Ensures that words[3] exists before it is read below.
            if (args != 3) {
                ok = Status::Error(usage + ": expect text takes a widget and a text");
            }
        } else {
            ok = Status::Error(usage + ": \"" + c.target + "\" is not " +
                               (wait ? "shown or scene" : "text or shown"));
        }
        // The real target moves into place only once the variant is known to be valid. For expect
        // text Title Hello, the target becomes Title and the text Hello.
        if (ok) {
            c.target = words[2];
            c.text = c.kind == PlayCommandKind::ExpectText ? words[3] : "";
            ok = needTarget(c.target,
                            c.kind == PlayCommandKind::WaitUntilScene ? "scene" : "widget");
        }
        if (ok && wait) {
            ok = timeout(3);
        }
    } else if (name == "screenshot") {
        c.kind = PlayCommandKind::Screenshot;
        ok = needTarget(c.target, "file");
    } else {
        // Of the names in kForms only log is left here; its text may be empty, so it is not
        // checked.
        c.kind = PlayCommandKind::Log;
    }
    if (!ok) {
        return Command::Error(ok.Message());
    }
    return c;
}

// Replaces control characters by question marks so that a message quoting the line stays on one
// line; tabs are kept.
std::string Printable(std::string_view line) {
    std::string out(line);
    for (char& ch : out) {
        if (IsControl(ch)) {
            ch = '?';
        }
    }
    return out;
}

}  // namespace

std::string QuotePlayArgument(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        // Mirrors the escapes SplitArguments undoes: say "hi" becomes "say \"hi\"", and a line
        // break becomes a backslash and n.
        if (ch == '"' || ch == '\\') {
            out += '\\';
        }
        out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    }
    return out + "\"";
}

Result<PlayScript> ParsePlayScript(std::string_view text, std::string_view name) {
    PlayScript script;
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // The rest starts after the line break, so a final line break does not add another line; a
        // last line without one empties the text and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Drops the carriage return of a Windows line ending, which the control character check
        // would otherwise refuse.
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        std::string_view line = Trim(raw);
        auto fail = [&](const std::string& message) {
            return Result<PlayScript>::Error(std::string(name) + ":" + std::to_string(number) +
                                             ": " + message + ": " + Printable(line));
        };
        // Skipped lines have already been counted, so reported numbers match the script.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Runs on the raw line, before SplitArguments turns a written \n into a real line break,
        // so that escape remains allowed.
        for (char ch : line) {
            if (IsControl(ch)) {
                return fail("a control character in the line");
            }
        }
        auto words = SplitArguments(line);
        if (!words) {
            return fail(words.Message());
        }
        auto command = Build(words.Value());
        if (!command) {
            return fail(command.Message());
        }
        // Build sees only the words, so the position and source are added here. The source is
        // copied because line is a view into the caller's text.
        command->line = number;
        command->source = std::string(line);
        script.commands.push_back(std::move(command.Value()));
    }
    return script;
}

}  // namespace engine
