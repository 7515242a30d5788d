#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A line's tags as commands: a tag whose whole text is a keyword, followed by its
/// arguments. Every keyword is found by its first occurrence (exact, case-sensitive).
class TagList {
public:
    explicit TagList(const std::vector<std::string>& tags) : tags_(tags) {}

    /// Whether some tag is exactly `keyword`.
    bool Contains(std::string_view keyword) const;
    /// The `count` tags that follow the first `keyword`, or nothing when the keyword is
    /// absent or fewer than `count` tags follow it.
    std::optional<std::vector<std::string>> Arguments(std::string_view keyword,
                                                      std::size_t count) const;

private:
    const std::vector<std::string>& tags_;
};

}  // namespace game
