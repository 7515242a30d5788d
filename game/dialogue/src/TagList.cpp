/*
 * Reads a line's tags as a flat list in which a keyword's values are the entries right after it.
 */
#include "game/dialogue/TagList.h"

#include <algorithm>

namespace game {

bool TagList::Contains(std::string_view keyword) const {
    return std::find(tags_.begin(), tags_.end(), keyword) != tags_.end();
}

std::optional<std::vector<std::string>> TagList::Arguments(std::string_view keyword,
                                                           std::size_t count) const {
    auto it = std::find(tags_.begin(), tags_.end(), keyword);
    // With three tags and the keyword second, one entry follows, so asking for two gives no
    // result.
    if (it == tags_.end() || static_cast<std::size_t>(tags_.end() - it - 1) < count) {
        return std::nullopt;
    }
    return std::vector<std::string>(it + 1, it + 1 + static_cast<std::ptrdiff_t>(count));
}

}  // namespace game
