#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ink::detail {

/// A compact, read-only JSON document: one flat node array, strings in one buffer, filled
/// by the strict reader in common/JsonReader.h (see JsonTree.cpp for why).
class JsonTree {
public:
    enum class Kind : uint8_t { Null, Bool, Int, Float, String, Array, Object };

    struct Node {
        Kind kind = Kind::Null;
        bool boolean = false;
        int32_t integer = 0;
        double number = 0.0;  // nearest double, except where that differs from `single`
        float single = 0.0f;  // nearest 32-bit float to the text
        uint32_t strOffset = 0, strSize = 0;  // string value
        uint32_t keyOffset = 0, keySize = 0;  // member name inside an object
        uint32_t firstChild = 0, childCount = 0;
        uint32_t next = 0;  // next sibling, 0 = none (node 0 is the root, never a sibling)
    };

    /// Parses `text`; on failure returns false and sets `error`.
    bool Parse(std::string_view text, std::string& error);

    const Node& At(uint32_t i) const { return nodes_[i]; }
    const Node& Root() const { return nodes_[0]; }
    size_t NodeCount() const { return nodes_.size(); }
    std::string_view Str(const Node& n) const { return {chars_.data() + n.strOffset, n.strSize}; }
    std::string_view Key(const Node& n) const { return {chars_.data() + n.keyOffset, n.keySize}; }

    /// Index of an object's member with that name, or 0 when absent.
    uint32_t Find(const Node& object, std::string_view key) const;
    /// Calls f(index) for each child of an array or object, in document order.
    template <class F>
    void ForEach(const Node& n, F&& f) const {
        for (uint32_t c = n.childCount ? n.firstChild : 0; c != 0; c = nodes_[c].next) {
            f(c);
        }
    }

    friend class JsonTreeBuilder;

private:
    std::vector<Node> nodes_;
    std::string chars_;
};

}  // namespace engine::ink::detail
