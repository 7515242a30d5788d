#pragma once

#include <cstdint>
#include <string>

#include "engine/ink/Story.h"

namespace engine::ink::bench {

/// The playthrough of the inkjs benchmark: reset, seed 7, continue to each choice, take the
/// first one or one picked by a fixed-seed generator, until the story ends.
struct PlayCounts {
    int64_t continues = 0;
    int64_t choices = 0;
    int64_t chars = 0;
};

/// Hashes what the benchmark script hashes: each line, then "#" and the tags joined by "|".
class TranscriptHash {
public:
    TranscriptHash();
    ~TranscriptHash();
    void Add(const std::string& text);
    /// The first 16 hex digits of the SHA-256.
    std::string Hex16();

private:
    void* ctx_;
};

PlayCounts Play(Story& story, bool lcg, TranscriptHash* hash);

}  // namespace engine::ink::bench
