// Saved states cross between runtimes: a state our runtime writes continues in inkjs
// exactly as in ours, and a state inkjs writes continues in ours as in inkjs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Transcript.h"
#include "testsupport/RunCommand.h"
#include "testsupport/TempFolder.h"

namespace engine::ink::testing {
namespace {

// Plays the first part of a story in one runtime, saves, and compares how both runtimes go on from
// that state. Our side runs in-process through Play, while inkjs runs as a node command, with
// states passed to it and from it as files in a temporary folder. Both sides must split the picks
// at the same saveAt, or they would continue with different choices.
std::string Shell(const std::string& command) {
    return dermaga::test::RunCommand(command).output;
}

// Makes one shell word of any text, which the JSON options need for their double quotes. A single
// quote closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

/// Plays with inkjs through tools/ink/play.js.
std::string PlayWithInkjs(const std::string& story, const nlohmann::json& options) {
    return Shell("node " + Quote(std::string(DERMAGA_TOOLS_DIR) + "/ink/play.js") + " " +
                 Quote(story) + " " + Quote(options.dump()));
}

// Picks count from 1, and saveAt is how many are taken before the save, so it must not exceed
// their number. The weave case takes 1, 2, saves, then takes 1, 2, 1, 2.
struct CrossCase {
    const char* story;
    int saveAt;
    std::vector<int> picks;
    friend void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.story; }
};

class StateCrossTest : public ::testing::TestWithParam<CrossCase> {
protected:
    std::string StoryPath() const {
        return std::string(INK_CORPUS_DIR) + "/" + GetParam().story + ".json";
    }
    std::string TempFile(const char* suffix) const {
        return (folder_.Path() / (std::string(GetParam().story) + suffix)).string();
    }
    dermaga::test::TempFolder folder_{"ink"};
};

TEST_P(StateCrossTest, OurSavedStateContinuesInInkjs) {
    const CrossCase& c = GetParam();
    std::string json = ReadFile(StoryPath());
    PlayOptions first;
    first.choices = "list";
    first.picks = c.picks;
    first.saveAt = c.saveAt;
    PlayResult saved = Play(json, first);
    // An empty state means play ended before reaching the choice at which it should save.
    ASSERT_FALSE(saved.savedState.empty());
    std::string file = TempFile(".ours.json");
    // The unnamed stream closes at the end of this statement, so the file is complete before node
    // reads it.
    std::ofstream(file) << saved.savedState;

    PlayOptions rest;
    rest.choices = "list";
    rest.picks.assign(c.picks.begin() + c.saveAt, c.picks.end());
    rest.loadState = saved.savedState;
    nlohmann::json inkjsOptions = {{"loadState", file}, {"choices", rest.picks}};
    EXPECT_EQ(PlayWithInkjs(StoryPath(), inkjsOptions), Play(json, rest).transcript);
}

TEST_P(StateCrossTest, InkjsSavedStateContinuesInOurs) {
    const CrossCase& c = GetParam();
    std::string file = TempFile(".inkjs.json");
    nlohmann::json save = {{"choices", c.picks}, {"saveAt", c.saveAt}, {"saveState", file}};
    // This run is made for the file it writes; the "== saved" marker confirms that it got that
    // far.
    ASSERT_NE(PlayWithInkjs(StoryPath(), save).find("== saved"), std::string::npos);
    std::vector<int> rest(c.picks.begin() + c.saveAt, c.picks.end());
    std::string expected = PlayWithInkjs(StoryPath(), {{"loadState", file}, {"choices", rest}});

    PlayOptions ours;
    ours.choices = "list";
    ours.picks = rest;
    ours.loadState = ReadFile(file);
    EXPECT_EQ(Play(ReadFile(StoryPath()), ours).transcript, expected);
}

// Stories with threads, tunnels holding reference parameters, lists and visit counts.
INSTANTIATE_TEST_SUITE_P(Corpus, StateCrossTest,
                         ::testing::Values(CrossCase{"flow", 0, {2}},
                                           CrossCase{"refparams", 0, {2}},
                                           CrossCase{"weave", 2, {1, 2, 1, 2, 1, 2}},
                                           CrossCase{"lists", 0, {2}},
                                           CrossCase{"logic", 3, {1, 1, 1, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.story); });

}  // namespace
}  // namespace engine::ink::testing
