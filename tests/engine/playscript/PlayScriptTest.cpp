/*
 * Checks the parser that turns script text into a list of commands or into one error message.
 * ParseOne handles the lines that must succeed: it parses a single line and returns its only
 * command, whose fields are compared with the expected ones. Malformed lines are instead placed
 * between two good ones, so the tests can check both the reported line number and that the script
 * as a whole is refused. A last test feeds the output of the quoting function back through the
 * parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/playscript/PlayScript.h"

namespace engine {
namespace {

// ASSERT macros need a function that returns void, so problems are recorded with EXPECT_TRUE and
// ADD_FAILURE. An empty command is returned, and the caller can go on to its next case.
PlayCommand ParseOne(const std::string& line) {
    auto script = ParsePlayScript(line, "t.play");
    EXPECT_TRUE(script) << line << ": " << script.Message();
    // The order matters: the command list may only be looked at once the script is known to have
    // parsed.
    if (!script || script->commands.size() != 1) {
        ADD_FAILURE() << line << ": not one command";
        return {};
    }
    return script->commands[0];
}

// Fields a command does not use are expected to be empty or 0. A drag keeps its destination in
// text, and a log or screenshot command keeps its argument in target.
struct Good {
    std::string line;
    PlayCommandKind kind;
    std::string target, text;
    // Holds the length of a wait or the timeout of a wait-until.
    double seconds = 0;
};

TEST(PlayScriptParse, EachCommandReadsItsArguments) {
    // Besides the plain forms, the rows fix a few rules. An omitted timeout becomes
    // kDefaultPlayTimeout, and "wait 0" is valid. A # inside a word is an ordinary character, as
    // in Hari#1. Typing an empty text is allowed, although a widget may not be empty. Within
    // quotes, a backslash can precede a quote, a backslash or the letter n, which gives a line
    // break.
    const std::vector<Good> cases = {
        {"tap Restart", PlayCommandKind::Tap, "Restart", ""},
        {"tap Canvas/Controls/Restart", PlayCommandKind::Tap, "Canvas/Controls/Restart", ""},
        {"tap \"Kapal mendekati dermaga...\"", PlayCommandKind::Tap, "Kapal mendekati dermaga...",
         ""},
        {"type Login/Number 1000001", PlayCommandKind::Type, "Login/Number", "1000001"},
        {"type Name \"\"", PlayCommandKind::Type, "Name", ""},
        {"drag Speed Restart", PlayCommandKind::Drag, "Speed", "Restart"},
        {"tap-object NPC_kantor_staf_sdm", PlayCommandKind::TapObject, "NPC_kantor_staf_sdm", ""},
        {"wait 1.5", PlayCommandKind::Wait, "", "", 1.5},
        {"wait 0", PlayCommandKind::Wait, "", "", 0},
        {"wait-until shown Ulangi", PlayCommandKind::WaitUntilShown, "Ulangi", "",
         kDefaultPlayTimeout},
        {"wait-until shown \"Kapal bersandar\" 20", PlayCommandKind::WaitUntilShown,
         "Kapal bersandar", "", 20},
        {"wait-until scene DemoHarbour 2.5", PlayCommandKind::WaitUntilScene, "DemoHarbour", "",
         2.5},
        {"expect text Status \"Kapal bersandar\"", PlayCommandKind::ExpectText, "Status",
         "Kapal bersandar"},
        {"expect text Status \"say \\\"hi\\\" \\\\ there\\nnow\"", PlayCommandKind::ExpectText,
         "Status", "say \"hi\" \\ there\nnow"},
        {"expect shown Canvas/Panel", PlayCommandKind::ExpectShown, "Canvas/Panel", ""},
        {"screenshot out/harbour.png", PlayCommandKind::Screenshot, "out/harbour.png", ""},
        {"log \"the ship is in\"", PlayCommandKind::Log, "the ship is in", ""},
        {"log ok", PlayCommandKind::Log, "ok", ""},
        {"\t tap   Restart \t", PlayCommandKind::Tap, "Restart", ""},
        {"tap Hari#1", PlayCommandKind::Tap, "Hari#1", ""},
        {"tap \"é ü 日本\"", PlayCommandKind::Tap, "é ü 日本", ""},
    };
    for (const Good& c : cases) {
        // A line that fails to parse yields an empty command, so the checks below report further
        // mismatches for it; the line printed with them tells which row it was.
        PlayCommand command = ParseOne(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.target, c.target) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
        EXPECT_DOUBLE_EQ(command.seconds, c.seconds) << c.line;
    }
}

TEST(PlayScriptParse, PointsAndKeysAreReadAsValues) {
    PlayCommand screen = ParseOne("tap-screen 640 360.5");
    EXPECT_EQ(screen.kind, PlayCommandKind::TapScreen);
    EXPECT_FLOAT_EQ(screen.point.x, 640);
    // Coordinates may have a fraction; 360.5 is not rounded to a whole pixel.
    EXPECT_FLOAT_EQ(screen.point.y, 360.5f);
    // Samples the kinds of key names: words, a letter, a digit key and a function key.
    for (auto [name, key] :
         {std::pair{"Escape", Key::Escape}, std::pair{"Return", Key::Return},
          std::pair{"A", Key::A}, std::pair{"Alpha9", Key::Alpha9}, std::pair{"F12", Key::F12}}) {
        PlayCommand command = ParseOne(std::string("key ") + name);
        EXPECT_EQ(command.kind, PlayCommandKind::PressKey);
        EXPECT_EQ(command.key, key) << name;
    }
}

TEST(PlayScriptParse, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
    auto script = ParsePlayScript(
        "# the harbour\r\n\r\n   # indented comment\n  tap Restart  \r\n\nwait 1", "t.play");
    ASSERT_TRUE(script) << script.Message();
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].line, 4);
    // The source is trimmed on both sides, including the carriage return, so it can be echoed as
    // it is.
    EXPECT_EQ(script->commands[0].source, "tap Restart");
    EXPECT_EQ(script->commands[1].line, 6);
    // An empty script is valid and has no commands; it is not an error.
    EXPECT_TRUE(ParsePlayScript("", "t.play")->commands.empty());
}

TEST(PlayScriptParse, AMalformedLineIsRefusedWithItsNumberAndWhatIsWrong) {
    // The second text only has to occur somewhere in the message. Some rows sit right at a limit:
    // "nan" and "inf" are refused as numbers, while 1e9 is read as a number and then found too
    // large. A timeout of 0 is refused, although a plain wait of 0 is allowed. In the row with
    // a\\tb the script holds a backslash and a t, not a tab. The control character is replaced by
    // ? in the message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tapp Restart", "t.play:2: unknown command \"tapp\": tapp Restart"},
        {"tap",
         "t.play:2: tap PATH_OR_TEXT takes 1 arguments, not 0 (quote an argument with "
         "spaces): tap"},
        {"tap Kapal bersandar", "takes 1 arguments, not 2"},
        {"log two words", "log TEXT takes 1 arguments, not 2"},
        {"tap \"Kapal", "a quote is not closed"},
        {"tap Ka\"pal\"", "a quote inside a word"},
        {"tap \"Kapal\"x", "text right after a closing quote"},
        {"tap \"a\\tb\"", "a backslash in quotes must be followed by"},
        {"tap \"a\\", "a backslash in quotes must be followed by"},
        {"tap \"\"", "tap PATH_OR_TEXT: the widget is empty"},
        {"drag Speed \"\"", "the widget dragged to is empty"},
        {"tap-screen 10", "tap-screen X Y takes 2 arguments, not 1"},
        {"tap-object", "tap-object NAME takes 1 arguments, not 0"},
        {"tap-object \"\"", "tap-object NAME: the object is empty"},
        {"tap-object Joko Susilo", "takes 1 arguments, not 2"},
        {"tap-screen ten 10", "x \"ten\" is not a number"},
        {"tap-screen 10 -1", "y -1 is out of range"},
        {"tap-screen 10 1e9", "y 1e9 is out of range"},
        {"key Esc", "unknown key \"Esc\""},
        {"key Unknown", "unknown key \"Unknown\""},
        {"key escape", "unknown key \"escape\""},
        {"wait", "wait SECONDS takes 1 arguments, not 0"},
        {"wait -1", "seconds -1 is out of range"},
        {"wait nan", "seconds \"nan\" is not a number"},
        {"wait inf", "seconds \"inf\" is not a number"},
        {"wait 1s", "seconds \"1s\" is not a number"},
        {"wait 100000", "seconds 100000 is out of range"},
        {"wait-until visible Ulangi", "\"visible\" is not shown or scene"},
        {"wait-until shown", "takes 2 to 3 arguments, not 1"},
        {"wait-until shown Ulangi 0", "timeout 0 is out of range"},
        {"wait-until scene DemoHarbour soon", "timeout \"soon\" is not a number"},
        {"wait-until shown Ulangi 5 6", "takes 2 to 3 arguments, not 4"},
        {"expect text Status", "expect text takes a widget and a text"},
        {"expect shown Ulangi 5", "expect shown takes one widget"},
        {"expect scene DemoHarbour", "\"scene\" is not text or shown"},
        {"expect shown \"\"", "the widget is empty"},
        {"screenshot", "screenshot FILE takes 1 arguments, not 0"},
        {"tap Re\x01start", "a control character in the line: tap Re?start"},
    };
    for (const auto& [line, message] : cases) {
        // The bad line is the second of three. The good lines around it must not save the script,
        // and a parser that counted from 0 would report the wrong number.
        auto script = ParsePlayScript("wait 1\n" + line + "\nwait 2\n", "t.play");
        ASSERT_FALSE(script) << line;
        EXPECT_NE(script.Message().find(message), std::string::npos)
            << line << "\n  gave: " << script.Message();
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the message begins with file and line.
        EXPECT_EQ(script.Message().rfind("t.play:2: ", 0), 0u) << script.Message();
    }
}

TEST(PlayScriptParse, QuotedArgumentsReadBackAsTheirText) {
    // These texts would break if written without quoting. A raw line break would split the command
    // in two, and an unescaped backslash at the end would swallow the closing quote.
    for (std::string text :
         {"", "plain", "two words", "say \"hi\"", "back\\slash", "line\nbreak", "trailing \\"}) {
        // Uses log because it takes any text as its one argument, the empty one included, and
        // returns it in target.
        PlayCommand command = ParseOne("log " + QuotePlayArgument(text));
        EXPECT_EQ(command.target, text);
    }
}

}  // namespace
}  // namespace engine
