/*
 * Plays a story from start to end in a repeatable way and can hash the text it yields. Play drains
 * Continue() until the story stops for a choice, picks one, and repeats until there are no choices
 * left. If given a hash, it feeds each line and its tags to a running SHA-256. Hex16 closes that
 * digest, so it must come after the last Play that uses it.
 */
#include "PlayMethod.h"

#include <openssl/evp.h>

#include <cmath>
#include <cstdio>

namespace engine::ink::bench {

namespace {

// The script's choice generator, with JavaScript's arithmetic (a double product, ToInt32).
int32_t NextLcg(double state) {
    // The product can pass 2^53 and get rounded as in JavaScript; 64-bit integer arithmetic would
    // give other picks. State 12345 yields 1406932606.
    double v = state * 1103515245.0 + 12345.0;
    double m = std::fmod(std::trunc(v), 4294967296.0);
    // fmod keeps the sign of its dividend, and converting a negative double to uint32_t is
    // undefined.
    if (m < 0) {
        m += 4294967296.0;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(m) & 0x7fffffffu);
}

}  // namespace

TranscriptHash::TranscriptHash() : ctx_(EVP_MD_CTX_new()) {
    EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(ctx_), EVP_sha256(), nullptr);
}

TranscriptHash::~TranscriptHash() {
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_));
}

void TranscriptHash::Add(const std::string& text) {
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), text.data(), text.size());
}

std::string TranscriptHash::Hex16() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // Finalizing ends the digest, so neither Add nor a second Hex16 may follow.
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(ctx_), digest, &size);
    std::string hex;
    for (unsigned int i = 0; i < 8 && i < size; ++i) {
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02x", digest[i]);
        hex += buf;
    }
    return hex;
}

PlayCounts Play(Story& story, bool lcg, TranscriptHash* hash) {
    PlayCounts counts;
    story.ResetState();
    story.SetStorySeed(7);
    // Restarting the generator here makes every lcg play pick alike.
    double rng = 12345;
    while (true) {
        while (story.CanContinue()) {
            const std::string& line = story.Continue();
            ++counts.continues;
            counts.chars += static_cast<int64_t>(line.size());
            if (hash != nullptr) {
                hash->Add(line);
                const auto& tags = story.CurrentTags();
                if (!tags.empty()) {
                    std::string joined = "#";
                    for (size_t i = 0; i < tags.size(); ++i) {
                        joined += (i ? "|" : "") + tags[i];
                    }
                    hash->Add(joined);
                }
            }
        }
        const auto& choices = story.CurrentChoices();
        if (choices.empty()) {
            break;
        }
        int pick = 0;
        if (lcg) {
            rng = NextLcg(rng);
            // The first value, 1406932606, picks index 1 of three choices.
            pick =
                static_cast<int>(static_cast<int64_t>(rng) % static_cast<int64_t>(choices.size()));
        }
        (void)story.ChooseChoiceIndex(pick);
        ++counts.choices;
    }
    return counts;
}

}  // namespace engine::ink::bench
