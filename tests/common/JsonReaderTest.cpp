/*
 * Tests ReadJson by feeding it a handler that records what it hears. Recorder turns each callback
 * into a word and can refuse a chosen one; Read runs a text through it and returns either the
 * recorded line or "<failed>". The cases cover accepted documents, refused ones with their message
 * and byte offset, long strings with something special at varying places, and a refusal by the
 * handler itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/JsonReader.h"

namespace {

// Writes the events it hears as one line, so a case states the whole reading it expects.
class Recorder {
public:
    bool Null() { return Add("null"); }
    bool Bool(bool value) { return Add(value ? "true" : "false"); }
    // The number arrives as its source text, so a case can tell -0 from 0 and 3e2 from 300.
    bool Number(std::string_view text, bool integral) {
        return Add(std::string(integral ? "int:" : "num:") + std::string(text));
    }
    // The text is recorded after decoding and is not escaped again; the added quotes make an empty
    // string visible.
    bool String(std::string_view text) { return Add("\"" + std::string(text) + "\""); }
    bool Key(std::string_view name) { return Add("key:" + std::string(name)); }
    bool BeginObject() { return Add("{"); }
    bool EndObject() { return Add("}"); }
    bool BeginArray() { return Add("["); }
    bool EndArray() { return Add("]"); }
    // ReadJson puts this text into its error when a callback returns false, as the last test
    // expects.
    std::string Problem() const { return "refused " + refuse; }

    std::string events;
    // Left empty it refuses nothing, since no callback records an empty event.
    std::string refuse;  // an event to refuse

private:
    bool Add(const std::string& event) {
        // Returns before recording, so a refused event does not appear in events.
        if (event == refuse) {
            return false;
        }
        events += events.empty() ? "" : " ";
        events += event;
        return true;
    }
};

std::string Read(std::string_view text, std::string& error, int maxDepth = 8) {
    Recorder recorder;
    error.clear();
    // Events heard before a failure are dropped here; a test that needs them must use a Recorder
    // directly.
    if (!dermaga::json::ReadJson(text, recorder, maxDepth, error)) {
        return "<failed>";
    }
    return recorder.events;
}

TEST(JsonReader, ReportsEveryValueInDocumentOrder) {
    const struct {
        std::string_view text;
        std::string_view events;
    } cases[] = {
        {"null", "null"},
        {" \t\r\n true \n", "true"},
        {"[]", "[ ]"},
        {"{}", "{ }"},
        {R"({"a":[1,-2.5,3e2,0,-0],"b":{"c":false}})",
         "{ key:a [ int:1 num:-2.5 num:3e2 int:0 int:-0 ] key:b { key:c false } }"},
        {R"(["", "plain", "x\"y\\z\/"])", R"([ "" "plain" "x"y\z/" ])"},
        {R"("\b\f\n\r\t")", "\"\b\f\n\r\t\""},
        {R"("\u0041\u00e9\u20AC\ud83d\ude00")", "\"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
        {"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
        {R"({"dup":1,"dup":2})", "{ key:dup int:1 key:dup int:2 }"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Read(c.text, error), c.events) << c.text << ": " << error;
    }
}

TEST(JsonReader, RefusesAnythingButStrictJsonSayingWhereAndWhy) {
    // The offset is where the reader gave up, which may lie past the start of the fault. "1."
    // fails at byte 2, where a digit had to follow, and the bad escape \x is reported at byte 3,
    // just after its letter. In "01" the 0 is already a complete value, so the complaint is about
    // the text after it.
    const struct {
        std::string_view text;
        std::string_view says;
    } cases[] = {
        {"", "unexpected end of the JSON text at byte 0"},
        {"[1,]", "unexpected character at byte 3"},
        {"{\"a\":1,}", "expected a member name at byte 7"},
        {"{\"a\" 1}", "expected ':' at byte 5"},
        {"[1 2]", "expected ',' or ']' at byte 3"},
        {"{\"a\":1 \"b\":2}", "expected ',' or '}' at byte 7"},
        {"[1] x", "unexpected text after the JSON value at byte 4"},
        {"// note\n1", "unexpected character at byte 0"},
        {"tru", "unexpected character at byte 0"},
        {"01", "unexpected text after the JSON value at byte 1"},
        {"-", "a bad number at byte 1"},
        {"1.", "a bad number at byte 2"},
        {"1e+", "a bad number at byte 3"},
        {"\"open", "unterminated string at byte 5"},
        {"\"a\\", "unterminated string at byte 3"},
        {"\"tab\there\"", "a control character in a string at byte 4"},
        {R"("\x")", "a bad escape in a string at byte 3"},
        {R"("\u12g4")", "a bad \\u escape"},
        {R"("\u12")", "a bad \\u escape"},
        {R"("\ud83d")", "an unpaired surrogate"},
        {R"("\ud83dx")", "an unpaired surrogate"},
        {R"("\ud83d\u0041")", "an unpaired surrogate"},
        {R"("\ude00")", "an unpaired surrogate"},
        {"\"\xC3\"", "not UTF-8 at byte 1"},              // truncated sequence
        {"\"\xC0\x80\"", "not UTF-8 at byte 1"},          // overlong NUL
        {"\"\xE0\x80\xAF\"", "not UTF-8 at byte 1"},      // overlong slash
        {"\"\xED\xA0\x80\"", "not UTF-8 at byte 1"},      // a surrogate written out
        {"\"\xF4\x90\x80\x80\"", "not UTF-8 at byte 1"},  // above U+10FFFF
        {"\"\x80\"", "not UTF-8 at byte 1"},              // a lone continuation byte
        {"\"ok\xFF\"", "not UTF-8 at byte 3"},
        {"[[[[[[[[[1]]]]]]]]]", "nests deeper than 8 levels at byte 8"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Read(c.text, error), "<failed>") << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
    }
    std::string error;
    // Eight levels are still accepted. The last case above has nine brackets and fails at byte 8,
    // the ninth one.
    EXPECT_EQ(Read("[[[[[[[[1]]]]]]]]", error), "[ [ [ [ [ [ [ [ int:1 ] ] ] ] ] ] ] ]") << error;
}

// Long strings are scanned several bytes at a time; what needs a look is found at any place.
TEST(JsonReader, FindsEscapesAndFaultsAtAnyPlaceInALongString) {
    const struct {
        std::string_view inserted;
        std::string_view decoded;  // empty: the string is refused at the inserted bytes
        std::string_view says;
    } cases[] = {
        {"\\n", "\n", ""},
        {"\\u00e9", "\xC3\xA9", ""},
        // Escapes after escapes, as in a save text held in a string, across word boundaries.
        {R"(\"\\\/\"\"\t\\\")", "\"\\/\"\"\t\\\"", ""},
        {R"(\\\\\"\\)", R"(\\"\)", ""},
        {"\xC3\xA9", "\xC3\xA9", ""},
        {"\x01", "", "a control character"},
        {"\xFF", "", "not UTF-8"},
        {"\xE2\x82", "", "not UTF-8"},
    };
    for (const auto& c : cases) {
        // The padding totals 20 characters whatever at is, so the inserted bytes move through the
        // string while its length stays fixed. Offsets 0 to 20 put them at every position within
        // an eight-byte word, and also right after the opening quote and right before the closing
        // one.
        for (std::size_t at = 0; at <= 20; ++at) {
            const std::string before(at, 'a');
            const std::string after(20 - at, 'b');
            const std::string text = "\"" + before + std::string(c.inserted) + after + "\"";
            std::string error;
            const std::string events = Read(text, error);
            // An empty says marks a case that must be accepted.
            if (c.says.empty()) {
                EXPECT_EQ(events, "\"" + before + std::string(c.decoded) + after + "\"") << text;
            } else {
                EXPECT_EQ(events, "<failed>") << text;
                EXPECT_NE(error.find(c.says), std::string::npos) << text << ": " << error;
                // The opening quote is byte 0, so with at = 3 the fault is expected at byte 4. For
                // the cut-off \xE2\x82 that is its first byte, not the place where the sequence
                // breaks off.
                EXPECT_NE(error.find("at byte " + std::to_string(1 + at)), std::string::npos)
                    << text << ": " << error;
            }
        }
    }
}

TEST(JsonReader, AHandlersRefusalStopsTheReadingWithItsReason) {
    Recorder recorder;
    recorder.refuse = "int:2";
    std::string error;
    EXPECT_FALSE(dermaga::json::ReadJson("[1, 2, 3]", recorder, 8, error));
    EXPECT_EQ(recorder.events, "[ int:1");
    // Byte 5 is the comma after the 2: the number has been read to its end before the handler
    // hears of it. The 3 is never reported.
    EXPECT_EQ(error, "refused int:2 at byte 5");
}

}  // namespace
