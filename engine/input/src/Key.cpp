// Key names, for scripts and messages that name keys as people write them.
#include "engine/input/Key.h"

#include <array>

namespace engine {

namespace {

// In the order of the enumeration, so that a key's value is its index.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Unknown",
    "Escape",
    "Return",
    "Backspace",
    "Delete",
    "Tab",
    "Space",
    "LeftArrow",
    "RightArrow",
    "UpArrow",
    "DownArrow",
    "Home",
    "End",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
};
static_assert(kNames.back() == "F12", "one name per key");

}  // namespace

std::string_view KeyNameOf(Key key) {
    int index = static_cast<int>(key);
    return index > 0 && index < kKeyCount ? kNames[static_cast<std::size_t>(index)] : kNames[0];
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int index = 1; index < kKeyCount; ++index) {
        if (kNames[static_cast<std::size_t>(index)] == name) {
            return static_cast<Key>(index);
        }
    }
    return std::nullopt;
}

}  // namespace engine
