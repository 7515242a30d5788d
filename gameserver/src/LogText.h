#pragma once

#include <string>
#include <string_view>

namespace gameserver {

/// A value from outside as the log may hold it: control characters, DEL and the backslash
/// written as \xNN, so that no value can start a line of its own or steer a terminal, and
/// anything past the first 64 bytes replaced by its length.
std::string LogText(std::string_view value);

}  // namespace gameserver
