// Each corpus case is played by inkjs (tools/ink/play.js, at build time) and by our
// runtime with the same choices and seed; the transcripts must be identical. Cases with
// an "expected" file are checked against values derived from the reference runtime's
// rules instead, where inkjs is known to differ (its double arithmetic and printing).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Transcript.h"

namespace engine::ink::testing {
namespace {

struct Case {
    std::string name;
    std::string story;
    PlayOptions options;
    std::string expected;  // file in the corpus folder, or empty: compare with inkjs
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

std::vector<Case> LoadCases() {
    std::vector<Case> cases;
    auto manifest =
        nlohmann::json::parse(ReadFile(std::string(DERMAGA_TEST_DIR) + "/corpus/cases.json"));
    for (const auto& c : manifest) {
        Case out;
        out.name = c.at("name");
        out.story = c.at("story");
        if (c.contains("choices")) {
            if (c["choices"].is_string()) {
                out.options.choices = c["choices"];
            } else {
                out.options.choices = "list";
                out.options.picks = c["choices"].get<std::vector<int>>();
            }
        }
        out.options.seed = c.value("seed", 7);
        out.options.random = c.value("random", "inkjs") == "dotnet" ? RandomAlgorithm::DotNet
                                                                    : RandomAlgorithm::InkJs;
        out.options.numbers =
            c.value("numbers", "") == "inkjs" ? NumberSemantics::InkJs : NumberSemantics::Reference;
        out.options.roundtrip = c.value("roundtrip", false);
        out.expected = c.value("expected", "");
        cases.push_back(std::move(out));
    }
    return cases;
}

class CorpusTest : public ::testing::TestWithParam<Case> {};

TEST_P(CorpusTest, TranscriptMatchesTheReference) {
    const Case& c = GetParam();
    std::string json = ReadFile(std::string(INK_CORPUS_DIR) + "/" + c.story + ".json");
    ASSERT_FALSE(json.empty()) << "compiled story missing: " << c.story;
    std::string reference = c.expected.empty()
                                ? ReadFile(std::string(INK_REFERENCE_DIR) + "/" + c.name + ".txt")
                                : ReadFile(std::string(DERMAGA_TEST_DIR) + "/corpus/" + c.expected);
    ASSERT_FALSE(reference.empty()) << "reference transcript missing for " << c.name;
    EXPECT_EQ(Play(json, c.options).transcript, reference);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTest, ::testing::ValuesIn(LoadCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace engine::ink::testing
