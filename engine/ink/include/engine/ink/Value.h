#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine::ink {

/// A divert target (`-> knot.stitch`) held in a story variable: the target's path.
struct DivertTarget {
    std::string path;
    bool operator==(const DivertTarget&) const = default;
};

/// One item of an ink list: its list's name, its own name and its number.
struct ListItem {
    std::string origin;
    std::string name;
    int value = 0;
    bool operator==(const ListItem&) const = default;
};

/// An ink list value: the items it holds, ordered by value. `origins` names the list
/// definitions it belongs to, which matters only for an empty list (LIST_ALL of it).
struct ListValue {
    std::vector<ListItem> items;
    std::vector<std::string> origins;
    bool operator==(const ListValue&) const = default;
};

/// The value of a story variable as the game sees it. Floats are 32-bit, as in ink.
using VariableValue = std::variant<bool, int, float, std::string, DivertTarget, ListValue>;

/// What an external function returns: nothing (ink sees void) or a value.
using ExternalResult =
    std::variant<std::monostate, bool, int, float, std::string, DivertTarget, ListValue>;

/// The text ink prints for a value: "true", "3", "0.6666667", a list's item names.
std::string ToString(const VariableValue& value);

}  // namespace engine::ink
