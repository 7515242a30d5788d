#pragma once

#include <cstdio>
#include <cstdlib>

#include "protocol/JsonUtility.h"

namespace protocol::fuzz {

/// Stops the run when a condition that must hold for every input does not.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

/// A record that was read must write out again and read back equal.
template <class T>
void RequireRoundTrip(const T& record) {
    const Result<std::string> text = JsonUtility::Encode(record);
    Require(text.Ok(), "a decoded record writes out");
    Require(text.Value() == JsonUtility::ToJson(record).dump(-1, ' ', true),
            "the writer matches nlohmann's ASCII dump");
    const Result<T> again = JsonUtility::Decode<T>(text.Value());
    Require(again.Ok(), "a written record reads back");
    Require(again.Value() == record, "a record reads back equal");
}

}  // namespace protocol::fuzz
