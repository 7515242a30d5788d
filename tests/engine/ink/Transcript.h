#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ink/Story.h"

namespace engine::ink::testing {

/// How to play a story; mirrors the options of tools/ink/play.js.
struct PlayOptions {
    std::string choices = "first";  // "first", "lcg" or "list" (then `picks`)
    std::vector<int> picks;         // 1-based
    int seed = 7;
    RandomAlgorithm random = RandomAlgorithm::InkJs;
    NumberSemantics numbers = NumberSemantics::Reference;
    bool roundtrip = false;                // save and reload the state at every choice
    std::optional<std::string> loadState;  // start from this saved state
    std::optional<int> saveAt;             // stop after that many choices, saving the state
};

struct PlayResult {
    std::string transcript;
    std::string savedState;  // when saveAt was reached
};

/// Plays compiled ink JSON with our runtime and writes the transcript play.js writes.
PlayResult Play(const std::string& json, const PlayOptions& options);

/// The next state of the choice-picking generator of the benchmark and play.js, computed
/// as JavaScript does (the product is a double).
int32_t NextLcg(double state);

/// A variable as the transcripts print it ("int 3", "string \"a\"", "list a, b").
std::string FormatVariable(const VariableValue& value);

/// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace engine::ink::testing
