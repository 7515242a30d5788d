#pragma once

#include <string>
#include <string_view>

namespace engine::content {

/// 'text', as messages quote names. Built by appending: g++ 12 at -O3 warns falsely about
/// "'" + std::string(s) + "'".
inline std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('\'');
    out.append(text);
    out.push_back('\'');
    return out;
}

}  // namespace engine::content
