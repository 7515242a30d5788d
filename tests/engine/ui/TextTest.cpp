#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMetrics.h"

namespace engine::ui {
namespace {

// Flattens a TextSpan into plain fields; the defaulted operator== is what lets whole vectors be
// compared in one check.
struct SpanView {
    std::string text;
    bool bold, italic, hasColor;
    float size;
    bool operator==(const SpanView&) const = default;
};

// Parses with the default style, whose size of 14 shows up in the spans that no size tag covers.
// Only whether a colour was set is kept, not which one.
std::vector<SpanView> Spans(std::string_view text) {
    std::vector<SpanView> out;
    for (const TextSpan& s : ParseRichText(text, TextStyle{})) {
        out.push_back({s.text, s.style.bold, s.style.italic, s.style.hasColor, s.style.size});
    }
    return out;
}

TEST(RichText, RecognisedTagsStyleTheirSpans) {
    EXPECT_EQ(Spans("a<b>b</b><i>c<size=20>d</size></i>"),
              (std::vector<SpanView>{{"a", false, false, false, 14},
                                     {"b", true, false, false, 14},
                                     {"c", false, true, false, 14},
                                     {"d", false, true, false, 20}}));
}

// A tag takes effect only when it is known, its value is valid and its closing tag matches the
// innermost open one; otherwise its characters stay in the text. In the last case the first of two
// adjacent angle brackets stays, while the bold tag starting at the second still parses.
TEST(RichText, MarkupThatDoesNotParseIsShownAsText) {
    struct Case {
        const char* text;
        const char* plain;
    };
    for (const Case& c : {
             Case{"<b>unclosed", "<b>unclosed"},
             Case{"stray</b>", "stray</b>"},
             // Crossed tags: </b> closes nothing on top, so <b> and </b> stay text.
             Case{"<b><i>x</b></i>", "<b>x</b>"},
             Case{"<u>under</u>", "<u>under</u>"},
             Case{"<color=#12345>x</color>", "<color=#12345>x</color>"},
             Case{"<color=nocolour>x</color>", "<color=nocolour>x</color>"},
             Case{"<size=abc>x</size>", "<size=abc>x</size>"},
             Case{"<size=-3>x</size>", "<size=-3>x</size>"},
             Case{"a < b > c", "a < b > c"},
             Case{"<b>ok</b> <<b>x</b>", "ok <x"},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripRichText(c.text), c.plain);
    }
}

TEST(RichText, ColoursByHexAndName) {
    Color c;
    ASSERT_TRUE(ParseColor("#FF8000", c));
    // Six digits leave alpha at 1; eight carry it in the last two, where 80 hex is 128 of 255.
    EXPECT_EQ(c, (Color{1, 128 / 255.0f, 0, 1}));
    ASSERT_TRUE(ParseColor("#00000080", c));
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
    ASSERT_TRUE(ParseColor("red", c));
    EXPECT_EQ(c, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(ParseColor("Red", c)) << "names are lower case";
    std::vector<TextSpan> spans = ParseRichText("<color=yellow>kuning</color>", TextStyle{});
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_TRUE(spans[0].style.hasColor);
    EXPECT_EQ(spans[0].style.color, (Color{1, 1, 0, 1}));
}

TEST(Utf8, LengthAndStepsHandleMultiByteAndMalformedText) {
    EXPECT_EQ(Utf8Length("abc"), 3);
    // These take 2, 3 and 4 bytes, yet count as three characters. On the next line neither byte
    // can occur in valid UTF-8, and each counts as one.
    EXPECT_EQ(Utf8Length("é€😀"), 3);
    EXPECT_EQ(Utf8Length("\xff\xfe"), 2);
    std::string s = "a€b";
    // The euro sign fills bytes 1 to 3, so the next character starts at 4. Stepping back from 0
    // stays at 0 instead of wrapping round.
    EXPECT_EQ(Utf8Next(s, 1), 4u);
    EXPECT_EQ(Utf8Previous(s, 4), 1u);
    EXPECT_EQ(Utf8Previous(s, 0), 0u);
}

class TextLayoutTest : public testing::UiTest {
protected:
    Text& MakeText(const std::string& content, Vec2 size, int fontSize = 20) {
        Text& t = MakeRect("Text", {0, 0}, size).Owner().AddComponent<Text>();
        t.SetFontSize(fontSize);
        t.SetText(content);
        return t;
    }
    static std::vector<std::string> RunTexts(const TextLayout& layout) {
        std::vector<std::string> texts;
        for (const TextRun& r : layout.runs) {
            texts.push_back(r.text);
        }
        return texts;
    }
};

TEST_F(TextLayoutTest, MeasuresWithTheApproximateMetric) {
    Text& t = MakeText("Hari-3", {500, 100});
    EXPECT_EQ(t.PreferredSize(), (Vec2{60, 24}));  // 6 x 10 wide, 1.2 x 20 high
    // Three of the six characters fit in 30, and there is no space to break at, so the word itself
    // is split.
    EXPECT_FLOAT_EQ(t.PreferredHeight(30), 24 * 2) << "wraps into two lines at width 30";
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
    // 10 units per character, 100 wide: ten characters per line.
    Text& t = MakeText("selamat pagi semua superpanjangsekali", {100, 200});
    const TextLayout& layout = t.Layout();
    // The first two words would need 12 characters, so the line ends after 7; the next two fill
    // the ten exactly; the 18-letter word splits into 10 and 8. The space at a break belongs to
    // neither run.
    EXPECT_EQ(RunTexts(layout),
              (std::vector<std::string>{"selamat", "pagi semua", "superpanja", "ngsekali"}));
    EXPECT_EQ(layout.lineCount, 4);
    EXPECT_FLOAT_EQ(layout.runs[1].topLeft.y, -24);
}

TEST_F(TextLayoutTest, ExplicitLineBreaksAndNoWrap) {
    Text& t = MakeText("satu dua tiga empat\nlima", {50, 200});
    t.SetWrap(false);
    // The first line needs 19 x 10 = 190 units and runs past the 50 wide rectangle; only the
    // newline splits the text.
    EXPECT_EQ(RunTexts(t.Layout()), (std::vector<std::string>{"satu dua tiga empat", "lima"}));
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    Text& t = MakeText("abcd", {200, 100});  // 40 wide, 24 high
    struct Case {
        TextAnchor anchor;
        Vec2 topLeft;  // from the rectangle's upper-left corner, y up
    };
    // The free space is 200 - 40 = 160 across and 100 - 24 = 76 down. The centre takes half of
    // each, the lower right all of it, with y negative because it points up.
    for (const Case& c :
         {Case{TextAnchor::UpperLeft, {0, 0}}, Case{TextAnchor::MiddleCenter, {80, -38}},
          Case{TextAnchor::LowerRight, {160, -76}}}) {
        t.SetAlignment(c.anchor);
        ASSERT_EQ(t.Layout().runs.size(), 1u);
        EXPECT_EQ(t.Layout().runs[0].topLeft, c.topLeft);
    }
}

TEST_F(TextLayoutTest, StyledSpansBecomeRunsOnOneLine) {
    Text& t = MakeText("Skor <b>37</b> <color=#00FF00>naik</color>", {500, 100});
    const TextLayout& layout = t.Layout();
    EXPECT_EQ(RunTexts(layout), (std::vector<std::string>{"Skor ", "37", " ", "naik"}));
    // The runs before it hold 5, 2 and 1 characters at 10 units each, so the bold run is measured
    // no wider than plain text.
    EXPECT_FLOAT_EQ(layout.runs[3].topLeft.x, 80);
    EXPECT_EQ(t.PlainText(), "Skor 37 naik");
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFit) {
    Text& t = MakeText("satu\ndua\ntiga", {200, 50});
    EXPECT_EQ(t.Layout().lineCount, 3);
    t.SetTruncate(true);
    // Two lines take 48 of the 50 units; a third would need 72.
    EXPECT_EQ(t.Layout().lineCount, 2);
}

TEST_F(TextLayoutTest, ReplacedMetricsRelayOutTheText) {
    class Wide : public TextMetrics {
    public:
        float Width(std::string_view utf8, const FontKey& f) const override {
            return f.size * static_cast<float>(Utf8Length(utf8));
        }
        float LineHeight(const FontKey& f) const override { return f.size; }
    };
    Text& t = MakeText("ab", {500, 100});
    EXPECT_FLOAT_EQ(t.Layout().runs[0].width, 20);
    world.Service<TextMetricsService>().SetMetrics(std::make_shared<Wide>());
    // The text was not touched in between, so the new width, 2 x 20, shows that swapping the
    // metrics outdates a layout already computed.
    EXPECT_FLOAT_EQ(t.Layout().runs[0].width, 40);
}

}  // namespace
}  // namespace engine::ui
