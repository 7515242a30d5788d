/*
 * Turns field values into the text a checksum or signature is built from; a missing optional
 * string becomes empty text.
 */
#include "ChecksumContent.h"

#include "common/FloatText.h"

namespace protocol {

std::string ContentText(std::int64_t value) {
    return std::to_string(value);
}

std::string ContentText(float value) {
    return dermaga::ShortestFloatText(value);
}

std::string ContentText(const std::optional<std::string>& value) {
    return value.value_or("");
}

std::string ContentText(const DateTime& value) {
    return value.ToGeneralString();
}

std::string JoinContent(std::initializer_list<std::string_view> values) {
    std::string text;
    // A flag, not a test for empty text, so that an empty first value keeps its separator: "" and
    // "a" give "|a".
    bool first = true;
    for (const std::string_view value : values) {
        if (!first) {
            text += '|';
        }
        first = false;
        text += value;
    }
    return text;
}

}  // namespace protocol
