#pragma once

#include <string>

namespace game {

/// A story line as the panel shows it: white space trimmed from both ends.
inline std::string TrimmedLine(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    std::size_t begin = text.find_first_not_of(space);
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}

}  // namespace game
