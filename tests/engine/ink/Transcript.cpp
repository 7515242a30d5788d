/*
 * Plays a story to its end and writes all that can be observed as plain text: lines, tags, errors,
 * warnings, choices, picks and the final variables. Play builds the story through MakeStory, which
 * binds the external functions it calls, then alternates between reading lines and taking a
 * choice. A story or state that does not load raises an exception, while issues met during play
 * become lines of the transcript. The text is compared exactly, so any change of format here
 * breaks comparison with the stored references.
 */
#include "Transcript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "common/ReadFile.h"

namespace engine::ink::testing {

namespace {

void BindExternals(Story& story, const std::string& json, int& ticks) {
    // This searches the raw text for the exact form "x()":"add", so it relies on JSON written
    // without a space after the colon.
    auto has = [&](const char* name) {
        return json.find(std::string("\"x()\":\"") + name + "\"") != std::string::npos;
    };
    if (has("add")) {
        (void)story.BindExternalFunction(
            "add",
            [](std::span<const VariableValue> args) -> ExternalResult {
                return std::get<int>(args[0]) + std::get<int>(args[1]);
            },
            true);
    }
    if (has("shout")) {
        (void)story.BindExternalFunction(
            "shout",
            [](std::span<const VariableValue> args) -> ExternalResult {
                std::string s = ToString(args[0]);
                for (char& c : s) {
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
                return s + "!";
            },
            true);
    }
    // The counter is held by reference and belongs to Play, so it must outlive the story and keeps
    // counting when a round trip builds a new one.
    if (has("tick")) {
        (void)story.BindExternalFunction(
            "tick", [&ticks](std::span<const VariableValue>) -> ExternalResult { return ++ticks; },
            false);
    }
    if (has("note")) {
        (void)story.BindExternalFunction(
            "note",
            [](std::span<const VariableValue>) -> ExternalResult { return std::monostate{}; },
            true);
    }
}

Story MakeStory(const std::string& json, const PlayOptions& options, int& ticks) {
    StoryOptions storyOptions;
    storyOptions.random = options.random;
    storyOptions.numbers = options.numbers;
    auto made = Story::FromJson(json, storyOptions);
    if (!made) {
        throw std::runtime_error(made.Message());
    }
    Story story = std::move(made).Value();
    BindExternals(story, json, ticks);
    return story;
}

// Clearing the lists after printing makes each issue appear once, right after the line that raised
// it.
void FlushIssues(Story& story, std::string& out) {
    for (const std::string& e : story.CurrentErrors()) {
        out += "! " + e + "\n";
    }
    for (const std::string& w : story.CurrentWarnings()) {
        out += "? " + w + "\n";
    }
    story.ResetErrors();
}

}  // namespace

// From 12345 the sum is 13622895711870, which leaves 3554416254 modulo 2^32; clearing the top bit
// gives 1406932606.
int32_t NextLcg(double state) {
    // JavaScript arithmetic: the product is a double (rounded past 2^53), then ToInt32.
    double v = state * 1103515245.0 + 12345.0;
    double m = std::fmod(std::trunc(v), 4294967296.0);
    // fmod keeps the sign of its first argument, and converting a negative double to uint32_t
    // would be undefined.
    if (m < 0) {
        m += 4294967296.0;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(m) & 0x7fffffffu);
}

std::string FormatVariable(const VariableValue& value) {
    struct Visitor {
        std::string operator()(bool b) const {
            return std::string("bool ") + (b ? "true" : "false");
        }
        std::string operator()(int i) const { return "int " + std::to_string(i); }
        std::string operator()(float f) const { return "float " + ToString(f); }
        std::string operator()(const std::string& s) const {
            // Dumping as JSON escapes line breaks, so each variable stays on one line.
            return "string " + nlohmann::json(s).dump();
        }
        std::string operator()(const DivertTarget& d) const { return "divert " + d.path; }
        std::string operator()(const ListValue& l) const { return "list " + ToString(l); }
    };
    return std::visit(Visitor{}, value);
}

PlayResult Play(const std::string& json, const PlayOptions& options) {
    PlayResult result;
    std::string& out = result.transcript;
    int ticks = 0;
    Story story = MakeStory(json, options, ticks);
    if (options.loadState) {
        auto status = story.LoadStateJson(*options.loadState);
        if (!status) {
            throw std::runtime_error(status.Message());
        }
    } else {
        // The seed applies only to a fresh start; with a loaded state options.seed is ignored.
        story.SetStorySeed(options.seed);
    }
    std::vector<int> picks = options.picks;
    size_t nextPick = 0;
    double rng = 12345;
    auto pick = [&](int n) {
        if (options.choices == "lcg") {
            rng = static_cast<double>(NextLcg(rng));
            return static_cast<int>(static_cast<int64_t>(rng) % n);
        }
        // Picks count from 1, so 2 gives index 1. Once the list is used up, the first choice is
        // taken.
        return nextPick < picks.size() ? picks[nextPick++] - 1 : 0;
    };
    // The limit ends stories whose choices lead round in a circle.
    for (int taken = 0; taken < 1000; ++taken) {
        while (story.CanContinue()) {
            out += story.Continue();
            const auto& tags = story.CurrentTags();
            if (!tags.empty()) {
                out += "# tags: ";
                for (size_t i = 0; i < tags.size(); ++i) {
                    out += (i ? ", " : "") + tags[i];
                }
                out += "\n";
            }
            FlushIssues(story, out);
        }
        const auto& choices = story.CurrentChoices();
        if (choices.empty()) {
            break;
        }
        for (const Choice& c : choices) {
            out += "* " + std::to_string(c.index + 1) + ": " + c.text;
            if (!c.tags.empty()) {
                out += " [";
                for (size_t i = 0; i < c.tags.size(); ++i) {
                    out += (i ? ", " : "") + c.tags[i];
                }
                out += "]";
            }
            out += "\n";
        }
        // The save comes before pick number taken is made, so saveAt 0 stops at the first choices
        // with no pick used.
        if (options.saveAt && *options.saveAt == taken) {
            result.savedState = story.StateToJson();
            out += "== saved\n";
            return result;
        }
        int k = pick(static_cast<int>(choices.size()));
        out += "> " + std::to_string(k + 1) + "\n";
        // A pick out of range is still written down, then ends the play normally.
        if (k < 0 || k >= static_cast<int>(choices.size())) {
            break;
        }
        if (options.roundtrip) {
            std::string saved = story.StateToJson();
            // The pick was made from the old story's choices, so the reloaded story must offer
            // them in the same order.
            story = MakeStory(json, options, ticks);
            auto status = story.LoadStateJson(saved);
            if (!status) {
                throw std::runtime_error(status.Message());
            }
        }
        auto status = story.ChooseChoiceIndex(k);
        if (!status) {
            throw std::runtime_error(status.Message());
        }
    }
    FlushIssues(story, out);
    out += "== end\n";
    for (const std::string& name : story.GlobalVariableNames()) {
        auto value = story.GetVariable(name);
        out += name + " = " + (value ? FormatVariable(value.Value()) : "null") + "\n";
    }
    return result;
}

std::string ReadFile(const std::string& path) {
    dermaga::Result<std::string> read = dermaga::ReadFile(path);
    EXPECT_TRUE(read) << read.Message();
    std::string s = read ? std::move(read.Value()) : std::string();
    // A leading UTF-8 byte order mark is dropped, since it would spoil exact text comparison.
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) {
        s.erase(0, 3);
    }
    return s;
}

}  // namespace engine::ink::testing
