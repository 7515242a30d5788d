// dermaga-ink: plays a compiled ink story on the terminal the way ink's own command-line
// player does, so that ink conformance suites can drive it through standard input. Writers use
// --set to give a script the values the game binds and --path to start at a knot.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ReadFile.h"
#include "engine/ink/Story.h"

namespace {

// Returns 2 for main to pass on, which tells a wrong command line from the 1 used for failures
// while loading or playing.
int Usage() {
    std::cerr << "usage: dermaga-ink [--seed N] [--random dotnet|inkjs] [--set NAME=VALUE]... "
                 "[--path KNOT] STORY.json\n";
    return 2;
}

// The game binds whole numbers as ints and everything else as text.
engine::ink::VariableValue ParseValue(const std::string& text) {
    // The number must use up the whole text: "12" becomes an int, while "12a" and "1.5" stay text.
    // Empty text is tested separately, because there strtol also stops at the terminator.
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && *end == '\0') {
        return static_cast<int>(number);
    }
    return text;
}

// Writes to standard error so that standard output holds only the transcript. The reset keeps an
// error from being printed again after the next line, so a caller that needs HasError must ask
// before calling this.
void PrintIssues(engine::ink::Story& story) {
    for (const std::string& e : story.CurrentErrors()) {
        std::cerr << e << '\n';
    }
    for (const std::string& w : story.CurrentWarnings()) {
        std::cerr << w << '\n';
    }
    story.ResetErrors();
}

void PrintTags(const std::vector<std::string>& tags) {
    if (tags.empty()) {
        return;
    }
    std::cout << "# tags: ";
    for (size_t i = 0; i < tags.size(); ++i) {
        std::cout << (i ? ", " : "") << tags[i];
    }
    std::cout << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    bool haveSeed = false;
    int seed = 0;
    engine::ink::StoryOptions options;
    std::vector<std::pair<std::string, std::string>> variables;
    std::string startPath;
    // An option that lacks its value fails the i + 1 test, falls through to the leading dash
    // branch and ends in the usage text. If several story files are named, the last one is used.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            haveSeed = true;
            seed = std::atoi(argv[++i]);
        } else if (arg == "--random" && i + 1 < argc) {
            std::string_view kind = argv[++i];
            // "dotnet" is accepted but changes nothing, as it leaves options at its default.
            if (kind == "inkjs") {
                options.random = engine::ink::RandomAlgorithm::InkJs;
            } else if (kind != "dotnet") {
                return Usage();
            }
        } else if (arg == "--set" && i + 1 < argc) {
            std::string assignment = argv[++i];
            size_t equals = assignment.find('=');
            // Splits at the first equals sign: "a=b=c" sets a to "b=c" and "a=" sets it to empty
            // text, while "=5" has no name and is refused.
            if (equals == std::string::npos || equals == 0) {
                return Usage();
            }
            variables.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
        } else if (arg == "--path" && i + 1 < argc) {
            startPath = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            path = arg;
        }
    }
    if (path.empty()) {
        return Usage();
    }
    dermaga::Result<std::string> read = dermaga::ReadFile(path);
    if (!read) {
        std::cerr << read.Message() << '\n';
        return 1;
    }
    std::string json = std::move(read.Value());
    // Compiled JSON often starts with a byte order mark.
    if (json.rfind("\xEF\xBB\xBF", 0) == 0) {
        json.erase(0, 3);
    }
    auto loaded = engine::ink::Story::FromJson(json, options);
    if (!loaded) {
        std::cerr << loaded.Message() << '\n';
        return 1;
    }
    engine::ink::Story story = std::move(loaded).Value();
    // Seed, variables and start path are applied in this order, all before the first Continue, so
    // the opening text already runs with them.
    if (haveSeed) {
        story.SetStorySeed(seed);
    }
    for (const auto& [name, value] : variables) {
        if (auto status = story.SetVariable(name, ParseValue(value)); !status) {
            std::cerr << status.Message() << '\n';
            return 1;
        }
    }
    if (!startPath.empty()) {
        if (auto status = story.ChoosePathString(startPath); !status) {
            std::cerr << status.Message() << '\n';
            return 1;
        }
    }
    bool failed = false;
    while (true) {
        // Plays line by line until the story needs a choice or has nothing more to say; having no
        // choices at that point is what ends the outer loop.
        while (story.CanContinue()) {
            std::cout << story.Continue();
            PrintTags(story.CurrentTags());
            // Read before PrintIssues resets the errors. Once set, failed stays set, so a later
            // clean line does not hide an earlier error.
            failed = failed || story.HasError();
            PrintIssues(story);
        }
        const auto& choices = story.CurrentChoices();
        if (choices.empty()) {
            break;
        }
        std::cout << '\n';
        for (const auto& choice : choices) {
            // Choices are shown from 1 but indexed from 0, hence the subtraction when the answer
            // is passed to the story.
            std::cout << choice.index + 1 << ": " << choice.text << '\n';
        }
        while (true) {
            std::cout << "?> " << std::flush;
            std::string input;
            // End of input at a prompt ends the run with 0, so piped input may stop before the
            // story does.
            if (!std::getline(std::cin, input)) {
                std::cout << "<User input stream closed.>\n";
                return 0;
            }
            char* end = nullptr;
            long number = std::strtol(input.c_str(), &end, 10);
            // When end has not moved, no number was read. Only the start of the line counts, so
            // "2x" picks choice 2, while "0" prompts again. The range test also guarantees that
            // the number fits the cast below.
            if (end == input.c_str() || number < 1 || number > static_cast<long>(choices.size())) {
                std::cout << "Choice out of range\n";
                continue;
            }
            if (auto status = story.ChooseChoiceIndex(static_cast<int>(number) - 1); !status) {
                std::cerr << status.Message() << '\n';
                return 1;
            }
            break;
        }
    }
    return failed ? 1 : 0;
}
