#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ink/Result.h"
#include "engine/ink/Value.h"

namespace engine::ink {

/// The parsed, immutable content of one compiled script. Shared by every Story made from
/// it, so that many conversations with one script cost one parse.
class StoryContent;

/// Which pseudo-random generator RANDOM, shuffles and LIST_RANDOM draw from.
enum class RandomAlgorithm {
    /// The reference runtime's generator (System.Random's subtractive generator).
    DotNet,
    /// The generator of the JavaScript runtime (Park-Miller), for agreeing with it.
    InkJs,
};

/// How numbers behave.
enum class NumberSemantics {
    /// The reference runtime: 32-bit ints that wrap, 32-bit floats printed in their
    /// shortest form (2/3 gives 0.6666667), int division truncating, POW giving a float.
    Reference,
    /// The JavaScript runtime: doubles, whole results of float maths becoming ints, int
    /// division rounding down, JavaScript number printing. Only for agreeing with it.
    InkJs,
};

/// Options fixed when a story is created.
struct StoryOptions {
    /// Generator behind RANDOM, shuffles and LIST_RANDOM.
    RandomAlgorithm random = RandomAlgorithm::DotNet;
    /// Arithmetic and number printing.
    NumberSemantics numbers = NumberSemantics::Reference;
    /// Run an EXTERNAL function's ink fallback when no C++ function is bound.
    bool allowExternalFunctionFallbacks = true;
    /// Steps one Continue() may take before the story is stopped with an error: a script
    /// that loops without producing text would otherwise freeze the game. 0 = no limit.
    int64_t maxStepsPerContinue = 10'000'000;
    /// Deepest call stack (nested functions and tunnels) before an error.
    int32_t maxCallStackDepth = 10'000;
};

/// A choice the player can take now.
struct Choice {
    /// Position among the current choices, 0-based; pass it to ChooseChoiceIndex().
    int index = 0;
    /// The choice's text, trimmed of spaces and tabs.
    std::string text;
    /// Tags written on the choice line (`* Yes # happy`).
    std::vector<std::string> tags;
};

/// A C++ function the script calls as an EXTERNAL function; receives ink's arguments in order.
using ExternalFunction = std::function<ExternalResult(std::span<const VariableValue> args)>;

class StoryImpl;

/// One running story: its content (shared) and its own state. Not thread-safe; make one
/// Story per thread or conversation. Failures never throw: calls return an Error, and
/// problems met while continuing are collected in CurrentErrors() / CurrentWarnings().
class Story {
public:
    /// Parses compiled ink JSON (inkVersion 19 to 21) into content that stories can share.
    static Result<std::shared_ptr<const StoryContent>> LoadContent(std::string_view json);
    /// Parses compiled ink JSON and creates a story at its start.
    static Result<Story> FromJson(std::string_view json, StoryOptions options = {});
    /// Creates a story at the start of already-parsed content; cheap.
    static Result<Story> FromContent(std::shared_ptr<const StoryContent> content,
                                     StoryOptions options = {});

    Story(Story&&) noexcept;
    Story& operator=(Story&&) noexcept;
    ~Story();

    /// The shared content this story runs.
    const std::shared_ptr<const StoryContent>& Content() const;

    /// True when Continue() would produce more text: not at choices, not ended, no error.
    bool CanContinue() const;
    /// Runs to the end of the next line and returns its text (with its "\n"). The reference
    /// stays valid until the story is next changed. When the story cannot continue, returns
    /// an empty text and adds a warning.
    const std::string& Continue();
    /// Continues while possible and returns all the text.
    std::string ContinueMaximally();
    /// The text of the last line produced by Continue().
    const std::string& CurrentText();
    /// The tags of the last line produced by Continue().
    const std::vector<std::string>& CurrentTags();
    /// The choices on offer now (empty while the story can continue).
    const std::vector<Choice>& CurrentChoices();
    /// Takes the choice with that index in CurrentChoices().
    Status ChooseChoiceIndex(int index);
    /// Jumps to a knot or stitch ("knot" or "knot.stitch"); by default resets the call stack
    /// first, as when the game starts a new part of a conversation.
    Status ChoosePathString(std::string_view path, bool resetCallstack = true);

    /// The value of a global variable.
    Result<VariableValue> GetVariable(std::string_view name) const;
    /// Sets a global variable that the script declares. Lists must name items of the
    /// script's lists; divert targets must name existing content.
    Status SetVariable(std::string_view name, const VariableValue& value);
    /// Names of the script's global variables, in declaration order.
    std::vector<std::string> GlobalVariableNames() const;

    /// Times the knot, stitch or gather at that path has been visited (0 if never).
    Result<int> VisitCountAtPathString(std::string_view path) const;
    /// Tags at the very start of the story (before any content).
    std::vector<std::string> GlobalTags() const;
    /// Tags at the very start of the knot or stitch at that path.
    Result<std::vector<std::string>> TagsForContentAtPath(std::string_view path) const;

    /// The whole state (position, variables, visit counts, seed, choices) as JSON in the
    /// reference runtime's save format.
    std::string StateToJson() const;
    /// Replaces the state by one written by StateToJson() (or the reference runtimes). On
    /// failure the state is unchanged.
    Status LoadStateJson(std::string_view json);
    /// Back to the start: fresh state, globals at their initial values, a new seed.
    void ResetState();

    /// The seed of RANDOM and shuffles.
    int StorySeed() const;
    /// Sets the seed (and restarts the random sequence), for reproducible runs.
    void SetStorySeed(int seed);

    /// Errors met so far; the story stops at the first one.
    const std::vector<std::string>& CurrentErrors() const;
    /// Warnings met so far.
    const std::vector<std::string>& CurrentWarnings() const;
    /// True when an error was met.
    bool HasError() const;
    /// True when a warning was met.
    bool HasWarning() const;
    /// Forgets errors and warnings.
    void ResetErrors();

    /// Binds a C++ function to an EXTERNAL function of the script. A function that is not
    /// lookahead-safe is never called while the runtime looks ahead past a line end.
    Status BindExternalFunction(std::string_view name, ExternalFunction function,
                                bool lookaheadSafe = false);
    /// Removes a binding made by BindExternalFunction().
    Status UnbindExternalFunction(std::string_view name);

private:
    explicit Story(std::unique_ptr<StoryImpl> impl);
    std::unique_ptr<StoryImpl> impl_;
};

}  // namespace engine::ink
