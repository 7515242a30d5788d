// The runtime's interface: errors as values for bad input, variables, external functions,
// shared content, seeds and saved states.
#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

#include "Transcript.h"

namespace engine::ink::testing {
namespace {

// Checks the Story interface from the outside: it loads compiled JSON, drives the story with
// Continue, jumps and choices, and compares the text, tags, variables and failure values that come
// back. Most tests take a fresh story from MakeApiStory, so no test depends on another's state or
// order. Wrong calls and wrong JSON must come back as failed results, while trouble met during
// play is collected in the story's error and warning lists. The StoryState tests pass saved JSON
// between stories or edit its text to build states that play alone would not reach. A table of
// floats at the end fixes how numbers print.
std::string ApiJson() {
    return ReadFile(std::string(INK_CORPUS_DIR) + "/api.json");
}

// A failed load is recorded with EXPECT because the ASSERT macros return without a value and so
// only compile in void functions. The story is moved out of its result, so each caller owns a
// separate one.
Story MakeApiStory(StoryOptions options = {}) {
    auto story = Story::FromJson(ApiJson(), options);
    EXPECT_TRUE(story) << (story ? "" : story.Message());
    return std::move(story).Value();
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A test name from a case's text: letters and digits kept, '-' and '+' spelt out, every
// other run of characters one '_'.
std::string TestName(std::string_view text) {
    std::string name;
    for (char c : text) {
        // The cast matters because isalnum is undefined for a negative char, which a non-ASCII
        // byte can be.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (c == '-') {
            // Spelling out the signs keeps names distinct: "0" and "-0" become "0" and "minus0". A
            // leading '-' handled as ordinary punctuation would vanish, and both would be "0", a
            // duplicate that googletest refuses.
            name += "minus";
        } else if (c == '+') {
            name += "plus";
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    // A closing run leaves one '_' to remove: "object: \"bogus\"" gives "object_bogus_" and then
    // "object_bogus".
    if (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name;
}

// One rejected document and a part of the error it must produce. The message also becomes the
// test's name, so two rows must not share a message that TestName turns into the same word.
struct BadStory {
    const char* json;
    const char* message;
    friend void PrintTo(const BadStory& b, std::ostream* os) { *os << b.message; }
};

class BadStoryTest : public ::testing::TestWithParam<BadStory> {};

TEST_P(BadStoryTest, IsRejectedWithAClearMessage) {
    auto story = Story::FromJson(GetParam().json);
    ASSERT_FALSE(story);
    EXPECT_TRUE(Contains(story.Message(), GetParam().message)) << story.Message();
}

// The rows go from text that does not parse, through a wrong outer shape and version, to faults
// inside the content. Versions 18 and 22 lie just outside the accepted range, since 19, 20 and 21
// load elsewhere in these tests. The last row has a null before the closing one, where no content
// object can be made from it.
INSTANTIATE_TEST_SUITE_P(
    Malformed, BadStoryTest,
    ::testing::Values(
        BadStory{"{\"inkVersion\": 21, \"root\": [", "could not be parsed"},
        BadStory{"[1, 2]", "must be an object"},
        BadStory{"{\"root\": [null]}", "ink version number not found"},
        BadStory{"{\"inkVersion\": 22, \"root\": [null]}", "newer than the current version"},
        BadStory{"{\"inkVersion\": 18, \"root\": [null]}", "too old"},
        BadStory{"{\"inkVersion\": 21}", "Root node for ink not found"},
        BadStory{"{\"inkVersion\": 21, \"root\": []}", "must end with null or an object"},
        BadStory{"{\"inkVersion\": 21, \"root\": [\"bogus\", null]}",
                 "Failed to convert token to runtime object: \"bogus\""},
        BadStory{"{\"inkVersion\": 21, \"root\": [{\"list\": {\"Nope.x\": 1}}, null]}",
                 "Unknown list item"},
        BadStory{"{\"inkVersion\": 21, \"root\": [null, null]}", "null"}),
    [](const auto& info) { return TestName(info.param.message); });

TEST(StoryApi, OlderFormatVersionsAndLegacyTagsLoad) {
    // Versions 19 and 20 wrote tags as {"#": text} objects.
    for (int version : {19, 20}) {
        std::string json = "{\"inkVersion\": " + std::to_string(version) +
                           ", \"root\": [[\"^Hi\", {\"#\": \"old tag\"}, \"\\n\", \"done\", null], "
                           "\"done\", null]}";
        auto story = Story::FromJson(json);
        ASSERT_TRUE(story) << story.Message();
        // The tag object stands between the text and the newline, so this shows that it is taken
        // out of the line and reported only through CurrentTags.
        EXPECT_EQ(story.Value().Continue(), "Hi\n");
        EXPECT_EQ(story.Value().CurrentTags(), std::vector<std::string>{"old tag"});
    }
}

TEST(StoryApi, BadCallsReturnErrorsAndLeaveTheStoryAsItWas) {
    Story story = MakeApiStory();
    story.Continue();
    ASSERT_EQ(story.CurrentChoices().size(), 2u);

    // With two choices the valid indices are 0 and 1, so -1 and 2 test both edges and 99 a value
    // far outside.
    for (int index : {-1, 2, 99}) {
        auto status = story.ChooseChoiceIndex(index);
        ASSERT_FALSE(status);
        EXPECT_TRUE(Contains(status.Message(), "out of range")) << status.Message();
    }
    auto path = story.ChoosePathString("no_such_knot");
    ASSERT_FALSE(path);
    EXPECT_TRUE(Contains(path.Message(), "no_such_knot"));
    EXPECT_FALSE(story.ChoosePathString(""));

    auto missing = story.GetVariable("no_such_variable");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(Contains(missing.Message(), "no_such_variable"));
    EXPECT_FALSE(story.SetVariable("no_such_variable", 1));
    // A value of the right type can still be refused: "sleepy" is no item of Mood, and the divert
    // target below leads to no content.
    EXPECT_FALSE(story.SetVariable("mood", ListValue{{{"Mood", "sleepy", 0}}, {}}));
    EXPECT_FALSE(story.SetVariable("next", DivertTarget{"nowhere.at_all"}));

    // The waiting choices, the empty error list and a choice that still works show together that
    // the refused calls changed nothing and were reported only through their results.
    EXPECT_EQ(story.CurrentChoices().size(), 2u);
    EXPECT_FALSE(story.HasError());
    EXPECT_TRUE(story.ChooseChoiceIndex(0));
}

TEST(StoryApi, VariablesOfEveryTypeCanBeReadAndSet) {
    Story story = MakeApiStory();
    // std::get throws if the variant holds another type, so these lines check the stored type as
    // well as the value. Comparing floats with == is sound here because 0.25 has an exact binary
    // form.
    EXPECT_EQ(std::get<int>(story.GetVariable("count").Value()), 1);
    EXPECT_EQ(std::get<float>(story.GetVariable("ratio").Value()), 0.25f);
    EXPECT_EQ(std::get<std::string>(story.GetVariable("name").Value()), "Ayu");
    EXPECT_EQ(std::get<bool>(story.GetVariable("ready").Value()), false);
    EXPECT_EQ(std::get<DivertTarget>(story.GetVariable("next").Value()).path, "chapter_two");
    EXPECT_EQ(ToString(story.GetVariable("mood").Value()), "happy");

    // The values are set before the first Continue, so the opening line must already show them.
    ASSERT_TRUE(story.SetVariable("count", 42));
    ASSERT_TRUE(story.SetVariable("name", std::string("Budi")));
    ASSERT_TRUE(story.SetVariable("ready", true));
    ASSERT_TRUE(
        story.SetVariable("mood", ListValue{{{"Mood", "angry", 3}, {"Mood", "calm", 1}}, {}}));
    ASSERT_TRUE(story.SetVariable("next", DivertTarget{"chapter_three"}));
    ASSERT_TRUE(story.SetVariable("ratio", 1.5f));
    EXPECT_EQ(story.Continue(), "Hello Budi, count 42, ready true.\n");
    ASSERT_TRUE(story.ChooseChoiceIndex(0));
    // The variable next started as chapter_two, so reaching chapter three shows that the new
    // divert target is followed and not just stored.
    EXPECT_EQ(story.Continue(), "Chapter three, ratio 1.5.\n");
    // Items print in order of their value, not in the order given: angry (3) was passed before
    // calm (1), yet calm comes first.
    EXPECT_EQ(ToString(story.GetVariable("mood").Value()), "calm, angry");
    // Comparing vectors fixes the order of the names too. "Mood" and "mood" are separate entries,
    // so names are case-sensitive.
    EXPECT_EQ(story.GlobalVariableNames(),
              (std::vector<std::string>{"count", "ratio", "name", "ready", "next", "seed", "Mood",
                                        "mood"}));
}

TEST(StoryApi, ChoosingAPathJumpsThereAndCountsVisits) {
    Story story = MakeApiStory();
    story.Continue();
    // The jump is made while two choices are waiting, so a pending choice must not block it.
    ASSERT_TRUE(story.ChoosePathString("chapter_two"));
    EXPECT_EQ(story.Continue(), "Chapter two for Ayu with mood happy.\n");
    EXPECT_EQ(story.CurrentTags(), (std::vector<std::string>{"knot tag one", "knot tag two"}));
    EXPECT_EQ(story.VisitCountAtPathString("chapter_two").Value(), 1);
    // An unknown path is a failure, not a count of zero, which lets a caller tell a mistyped path
    // from a knot not yet visited.
    EXPECT_FALSE(story.VisitCountAtPathString("not_there"));
    EXPECT_EQ(story.GlobalTags(), std::vector<std::string>{"global tag"});
    EXPECT_EQ(story.TagsForContentAtPath("chapter_two").Value(),
              (std::vector<std::string>{"knot tag one", "knot tag two"}));
    EXPECT_FALSE(story.CanContinue());
}

TEST(StoryApi, RandomFollowsTheReferenceGenerator) {
    // RANDOM(0, int.MaxValue - 1) after SEED_RANDOM(s) is System.Random(s).Next() itself.
    struct Known {
        int seed;
        const char* drawn;
    };
    for (Known k : {Known{0, "Drawn 1559595546.\n"}, Known{1, "Drawn 534011718.\n"},
                    Known{42, "Drawn 1434747710.\n"}}) {
        // A new story for each row keeps generator state from carrying over. It is built with
        // default options, so the test also fixes which generator is the default.
        Story story = MakeApiStory();
        // The script reads its seed from this variable, so it must be set before Continue runs the
        // knot.
        ASSERT_TRUE(story.SetVariable("seed", k.seed));
        ASSERT_TRUE(story.ChoosePathString("seeded"));
        EXPECT_EQ(story.Continue(), k.drawn);
    }
}

TEST(StoryApi, RuntimeErrorsAreCollectedNotThrown) {
    Story story = MakeApiStory();
    ASSERT_TRUE(story.ChoosePathString("divide"));
    // The returned text is not examined: the failure has to show in HasError, not as an exception.
    story.Continue();
    ASSERT_TRUE(story.HasError());
    EXPECT_TRUE(Contains(story.CurrentErrors().front(), "divide by zero"))
        << story.CurrentErrors().front();
    EXPECT_FALSE(story.CanContinue());
    // After an error the story stays stopped, and a further Continue gives empty text instead of
    // throwing.
    EXPECT_EQ(story.Continue(), "");
}

TEST(StoryApi, AStoryThatNeverEndsALineStopsWithAnError) {
    struct Runaway {
        const char* json;
        const char* message;
    };
    // A knot that diverts to its own start, and a function that calls itself.
    for (Runaway r :
         {Runaway{"{\"inkVersion\": 21, \"root\": [{\"->\": \"loop\"}, \"done\", "
                  "{\"loop\": [{\"->\": \".^\"}, null]}]}",
                  "may loop forever"},
          Runaway{"{\"inkVersion\": 21, \"root\": [\"ev\", {\"f()\": \"again\"}, \"/ev\", "
                  "\"done\", {\"again\": [\"ev\", {\"f()\": \"again\"}, \"/ev\", null]}]}",
                  "recurse without end"}}) {
        StoryOptions options;
        // The two limits catch different stories. The diverting knot adds no call frames, so only
        // the step limit stops it. The recursive function adds a frame with every few steps, so it
        // reaches depth 100 after some hundreds of steps, far below 100000, and gets the recursion
        // message.
        options.maxStepsPerContinue = 100000;
        options.maxCallStackDepth = 100;
        auto story = Story::FromJson(r.json, options);
        // Both stories are well formed and must load; the trouble appears only once they run.
        ASSERT_TRUE(story) << story.Message();
        story.Value().Continue();
        ASSERT_TRUE(story.Value().HasError()) << r.message;
        EXPECT_TRUE(Contains(story.Value().CurrentErrors().front(), r.message))
            << story.Value().CurrentErrors().front();
    }
}

TEST(StoryApi, ContinuingAtAChoiceWarnsInsteadOfFailing) {
    Story story = MakeApiStory();
    story.Continue();
    // The first Continue stopped at the choices, so this one has nothing to run. It must return
    // empty text and leave both choices open.
    EXPECT_EQ(story.Continue(), "");
    EXPECT_TRUE(story.HasWarning());
    EXPECT_FALSE(story.HasError());
    EXPECT_EQ(story.CurrentChoices().size(), 2u);
}

TEST(StoryApi, StoriesShareOneContentAndKeepTheirOwnState) {
    auto content = Story::LoadContent(ApiJson());
    ASSERT_TRUE(content);
    Story a = std::move(Story::FromContent(content.Value())).Value();
    Story b = std::move(Story::FromContent(content.Value())).Value();
    // Comparing the raw pointers proves that both stories use the same content object and not
    // equal copies.
    EXPECT_EQ(a.Content().get(), b.Content().get());
    ASSERT_TRUE(a.SetVariable("name", std::string("Citra")));
    EXPECT_EQ(a.Continue(), "Hello Citra, count 1, ready false.\n");
    EXPECT_EQ(b.Continue(), "Hello Ayu, count 1, ready false.\n");
    ASSERT_TRUE(a.ChooseChoiceIndex(1));
    EXPECT_EQ(a.Continue(), "Local is 5.\n");
    // Story a has changed a variable and taken a choice by now, while b must still wait at its own
    // two choices.
    EXPECT_EQ(b.CurrentChoices().size(), 2u);
}

TEST(StoryApi, ResetStateReturnsToTheStart) {
    Story story = MakeApiStory();
    ASSERT_TRUE(story.SetVariable("count", 9));
    story.Continue();
    ASSERT_TRUE(story.ChooseChoiceIndex(0));
    // The reset comes after a choice was taken but before its text was read, so it must drop that
    // pending step as well as the changed variable.
    story.ResetState();
    EXPECT_EQ(std::get<int>(story.GetVariable("count").Value()), 1);
    EXPECT_EQ(story.Continue(), "Hello Ayu, count 1, ready false.\n");
}

TEST(StoryApi, MissingExternalWithoutFallbackIsAnError) {
    StoryOptions options;
    options.allowExternalFunctionFallbacks = false;
    auto story =
        Story::FromJson(ReadFile(std::string(INK_CORPUS_DIR) + "/externals.json"), options);
    // Loading succeeds although the function is unbound; the missing binding is reported only when
    // the story runs.
    ASSERT_TRUE(story);
    story.Value().Continue();
    ASSERT_TRUE(story.Value().HasError());
    EXPECT_TRUE(Contains(story.Value().CurrentErrors().front(), "Missing function binding"));
}

TEST(StoryApi, BindingTwiceOrUnbindingUnknownFails) {
    Story story = MakeApiStory();
    auto f = [](std::span<const VariableValue>) -> ExternalResult { return 1; };
    EXPECT_TRUE(story.BindExternalFunction("f", f));
    // A second binding under the same name is refused and does not replace the first, so a caller
    // must unbind before binding again.
    EXPECT_FALSE(story.BindExternalFunction("f", f));
    EXPECT_TRUE(story.UnbindExternalFunction("f"));
    EXPECT_FALSE(story.UnbindExternalFunction("f"));
}

TEST(StoryState, SavedStateRoundTripsWithinOurRuntime) {
    Story story = MakeApiStory();
    story.Continue();
    ASSERT_TRUE(story.ChooseChoiceIndex(1));
    EXPECT_EQ(story.Continue(), "Local is 5.\n");
    std::string saved = story.StateToJson();

    Story other = MakeApiStory();
    ASSERT_TRUE(other.LoadStateJson(saved));
    // Saving again right after loading must give the same text byte for byte, so nothing is lost,
    // added or reordered on the way.
    EXPECT_EQ(other.StateToJson(), saved);
    ASSERT_EQ(other.CurrentChoices().size(), 1u);
    ASSERT_TRUE(other.ChooseChoiceIndex(0));
    // The value 5 was in use before the save, so this line shows that it survives in the loaded
    // story.
    EXPECT_EQ(other.Continue(), "Still 5.\n");
}

TEST(StoryState, BadSavedStatesAreRejectedAndChangeNothing) {
    Story story = MakeApiStory();
    story.Continue();
    std::string before = story.StateToJson();
    // Apart from the first, these strings parse as JSON and fail on their contents: no version,
    // version 7, an empty thread list, a frame of type 9, and two flows.
    for (const char* bad :
         {"not json", "{}", "{\"inkSaveVersion\": 7}",
          "{\"inkSaveVersion\": 10, \"flows\": {\"DEFAULT_FLOW\": {\"callstack\": {\"threads\": "
          "[]}}}}",
          "{\"inkSaveVersion\": 10, \"flows\": {\"DEFAULT_FLOW\": {\"callstack\": {\"threads\": "
          "[{\"callstack\": [{\"cPath\": \"0\", \"idx\": 0, \"type\": 9}]}]}}}}",
          "{\"inkSaveVersion\": 10, \"flows\": {\"A\": {}, \"B\": {}}}"}) {
        EXPECT_FALSE(story.LoadStateJson(bad)) << bad;
    }
    // Some of the states fail only deep inside, so equal text before and after shows that a failed
    // load leaves nothing half applied.
    EXPECT_EQ(story.StateToJson(), before);
}

TEST(StoryState, AStateFromAnOlderScriptLoadsWithAWarning) {
    // As in the reference: a position that no longer exists is approximated.
    Story story = MakeApiStory();
    story.Continue();
    std::string saved = story.StateToJson();
    size_t at = saved.find("\"cPath\":\"0\"");
    ASSERT_NE(at, std::string::npos);
    // The 11 characters replaced are exactly the text searched for. Only the first match changes:
    // its path now names a child "gone" that container 0 does not have.
    saved.replace(at, 11, "\"cPath\":\"0.gone\"");
    ASSERT_TRUE(story.LoadStateJson(saved));
    ASSERT_TRUE(story.HasWarning());
    EXPECT_TRUE(Contains(story.CurrentWarnings().front(), "approximated"));
}

TEST(StoryState, ASelfReferencingVariableIsAnErrorNotAHang) {
    Story story = MakeApiStory();
    story.Continue();
    ASSERT_TRUE(story.ChooseChoiceIndex(1));
    story.Continue();
    std::string saved = story.StateToJson();
    ASSERT_NE(saved.find("\"local\":5"), std::string::npos) << saved;
    // Every occurrence is replaced, so no copy of the plain value remains. The loop ends because
    // the new text has '{' after "local": and so never matches the search again.
    for (size_t at; (at = saved.find("\"local\":5")) != std::string::npos;) {
        saved.replace(at, 9, "\"local\":{\"^var\":\"local\",\"ci\":1}");
    }
    // The load must succeed, because the cycle is found only when the story follows the reference
    // after the next choice.
    ASSERT_TRUE(story.LoadStateJson(saved));
    ASSERT_TRUE(story.ChooseChoiceIndex(0));
    story.Continue();
    ASSERT_TRUE(story.HasError());
    EXPECT_TRUE(Contains(story.CurrentErrors().front(), "refers to itself"));
}

TEST(StoryApi, SeedMakesRunsRepeatable) {
    std::string json = ReadFile(std::string(INK_CORPUS_DIR) + "/randomness.json");
    PlayOptions options;
    // The "lcg" picks start from a fixed number in Play, so a difference between runs can come
    // only from the story seed.
    options.choices = "lcg";
    options.random = RandomAlgorithm::DotNet;
    options.seed = 5;
    std::string first = Play(json, options).transcript;
    EXPECT_EQ(Play(json, options).transcript, first);
    options.seed = 6;
    EXPECT_NE(Play(json, options).transcript, first);
}

struct FloatText {
    float value;
    const char* text;
    friend void PrintTo(const FloatText& f, std::ostream* os) { *os << f.text; }
};

class FloatPrintingTest : public ::testing::TestWithParam<FloatText> {};

// The text is compared, not the number, so 0 and -0 stay distinct although they are equal as
// floats. The table holds both sides of each switch to exponents: 1e8 prints in full but 1e9 as
// 1E+09, and 0.0001 in full but 0.00001 as 1E-05. 123456789 is stored as 123456792 and prints as
// 123456790, the shortest digits that still read back as that float.
TEST_P(FloatPrintingTest, PrintsLikeTheReference) {
    EXPECT_EQ(ToString(GetParam().value), GetParam().text);
}

// Shortest digits that read back as the same 32-bit float, in .NET's general format.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatPrintingTest,
    ::testing::Values(FloatText{2.0f / 3.0f, "0.6666667"}, FloatText{7.0f / 3.0f, "2.3333333"},
                      FloatText{0.1f, "0.1"}, FloatText{1.0f, "1"}, FloatText{-60.0f, "-60"},
                      FloatText{1e8f, "100000000"}, FloatText{1e9f, "1E+09"},
                      FloatText{1e10f, "1E+10"}, FloatText{123456789.0f, "123456790"},
                      FloatText{0.0001f, "0.0001"}, FloatText{0.00001f, "1E-05"},
                      FloatText{1.5e-10f, "1.5E-10"}, FloatText{3.4028235e38f, "3.4028235E+38"},
                      FloatText{0.0f, "0"}, FloatText{-0.0f, "-0"},
                      FloatText{16777216.0f, "16777216"}),
    [](const auto& info) { return TestName(info.param.text); });

}  // namespace
}  // namespace engine::ink::testing
