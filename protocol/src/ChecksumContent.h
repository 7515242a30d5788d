#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/DateTime.h"

namespace protocol {

/// The values of a checksum or signature content string, in their text forms.
std::string ContentText(std::int64_t value);
std::string ContentText(float value);
std::string ContentText(const std::optional<std::string>& value);
std::string ContentText(const DateTime& value);

/// The values joined by "|", with no separator at the ends.
std::string JoinContent(std::initializer_list<std::string_view> values);

}  // namespace protocol
