#pragma once

#include "protocol/JsonUtility.h"
#include "support/FuzzRequire.h"

namespace protocol::fuzz {

using ::fuzz::Require;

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
