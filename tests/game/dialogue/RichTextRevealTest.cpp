/*
 * Feeds texts to RichTextReveal one character at a time and checks that what would be on screen
 * has its tags balanced at each step. The shown state is the caller's buffer plus ClosingMarkup,
 * which supplies the end tag while a tag is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dialogue/RichTextReveal.h"

namespace game {
namespace {

/// Every state the typewriter shows for `text`, one per character that changes it.
std::vector<std::string> Reveal(const std::string& text) {
    RichTextReveal reveal;
    std::string buffer;
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < text.size();) {
        // Advances by whole UTF-8 characters: "é" is two bytes but one step, so no state holds
        // half a character.
        std::size_t n = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
        if (reveal.Step(std::string_view(text).substr(i, n), buffer)) {
            shown.push_back(buffer + std::string(reveal.ClosingMarkup()));
        }
        i += n;
    }
    return shown;
}

TEST(RichTextReveal, ShowsEachStateWithBalancedMarkup) {
    struct Case {
        const char* text;
        std::vector<std::string> states;
    };
    // The last state repeats where a closing tag ends the text: the tag moves from ClosingMarkup
    // into the buffer and the sum stays the same.
    const Case cases[] = {
        {"Hi <b>you</b>",
         {"H", "Hi", "Hi ", "Hi <b></b>", "Hi <b>y</b>", "Hi <b>yo</b>", "Hi <b>you</b>",
          "Hi <b>you</b>"}},
        {"<color=#FF0000>ya</color>!",
         {"<color=#FF0000></color>", "<color=#FF0000>y</color>", "<color=#FF0000>ya</color>",
          "<color=#FF0000>ya</color>", "<color=#FF0000>ya</color>!"}},
        // A size tag is closed by its own name, not by a colour's.
        {"<size=50>Ok</size>",
         {"<size=50></size>", "<size=50>O</size>", "<size=50>Ok</size>", "<size=50>Ok</size>"}},
        {"<i>é</i>", {"<i></i>", "<i>é</i>", "<i>é</i>"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reveal(c.text), c.states) << c.text;
    }
}

TEST(RichTextReveal, ResetForgetsATagLeftOpenByASkippedLine) {
    RichTextReveal reveal;
    std::string buffer;
    for (std::string_view c : {"<", "b", ">", "x"}) {
        reveal.Step(c, buffer);
    }
    ASSERT_TRUE(reveal.isSimulatingTag);
    reveal.Reset();
    // Reset covers the reveal's own state; the buffer belongs to the caller, who empties it too.
    buffer.clear();
    for (std::string_view c : {"<", "i", ">"}) {
        reveal.Step(c, buffer);
    }
    EXPECT_EQ(buffer + std::string(reveal.ClosingMarkup()), "<i></i>");
}

}  // namespace
}  // namespace game
