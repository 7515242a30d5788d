// The compact tree, filled straight from the strict reader's events. Compiled stories are
// loaded often (one per conversation script) and must load fast, so this does not build the
// JSON library's DOM nor go through its token buffer.
#include "JsonTree.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "common/JsonReader.h"

namespace engine::ink::detail {

namespace {
constexpr int kMaxDepth = 512;
}

// Builds the flat node array from the reader's events; children are linked in document
// order through `next`.
class JsonTreeBuilder {
public:
    explicit JsonTreeBuilder(JsonTree& tree) : t_(tree) {}

    bool Null() {
        NewNode(JsonTree::Kind::Null);
        return true;
    }
    bool Bool(bool value) {
        t_.nodes_[NewNode(JsonTree::Kind::Bool)].boolean = value;
        return true;
    }
    bool Number(std::string_view text, bool integral) {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (integral) {
            int32_t value = 0;
            auto [ptr, ec] = std::from_chars(first, last, value);
            if (ec != std::errc() || ptr != last) {
                problem_ = "integer out of range";
                return false;
            }
            t_.nodes_[NewNode(JsonTree::Kind::Int)].integer = value;
            return true;
        }
        // Parse the text both ways: going through double could round twice.
        float single = 0.0f;
        double number = 0.0;
        auto [p1, e1] = std::from_chars(first, last, single);
        auto [p2, e2] = std::from_chars(first, last, number);
        if (e1 == std::errc::result_out_of_range) {
            single = std::signbit(number) ? -HUGE_VALF : HUGE_VALF;
        }
        if (e2 == std::errc::result_out_of_range) {
            number = std::signbit(number) ? -HUGE_VAL : HUGE_VAL;
        }
        JsonTree::Node& node = t_.nodes_[NewNode(JsonTree::Kind::Float)];
        node.single = single;
        node.number = static_cast<float>(number) == single ? number : static_cast<double>(single);
        return true;
    }
    bool String(std::string_view text) {
        JsonTree::Node& node = t_.nodes_[NewNode(JsonTree::Kind::String)];
        node.strOffset = static_cast<uint32_t>(t_.chars_.size());
        node.strSize = static_cast<uint32_t>(text.size());
        t_.chars_.append(text);
        return true;
    }
    bool Key(std::string_view name) {
        keyOffset_ = static_cast<uint32_t>(t_.chars_.size());
        keySize_ = static_cast<uint32_t>(name.size());
        t_.chars_.append(name);
        return true;
    }
    bool BeginObject() { return Open(JsonTree::Kind::Object); }
    bool BeginArray() { return Open(JsonTree::Kind::Array); }
    bool EndObject() { return Close(); }
    bool EndArray() { return Close(); }
    std::string_view Problem() const { return problem_; }

private:
    struct OpenContainer {
        uint32_t node = 0;
        uint32_t lastChild = 0;
    };

    // A node for the next value, under the member name just read (if any), linked into the
    // open container.
    uint32_t NewNode(JsonTree::Kind kind) {
        auto index = static_cast<uint32_t>(t_.nodes_.size());
        JsonTree::Node& n = t_.nodes_.emplace_back();
        n.kind = kind;
        n.keyOffset = std::exchange(keyOffset_, 0);
        n.keySize = std::exchange(keySize_, 0);
        if (!open_.empty()) {
            OpenContainer& parent = open_.back();
            if (t_.nodes_[parent.node].childCount++ == 0) {
                t_.nodes_[parent.node].firstChild = index;
            } else {
                t_.nodes_[parent.lastChild].next = index;
            }
            parent.lastChild = index;
        }
        return index;
    }

    bool Open(JsonTree::Kind kind) {
        open_.push_back({NewNode(kind), 0});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    JsonTree& t_;
    std::vector<OpenContainer> open_;
    uint32_t keyOffset_ = 0, keySize_ = 0;
    std::string problem_;
};

bool JsonTree::Parse(std::string_view text, std::string& error) {
    nodes_.clear();
    chars_.clear();
    nodes_.reserve(text.size() / 6 + 16);
    chars_.reserve(text.size());
    JsonTreeBuilder builder(*this);
    return dermaga::json::ReadJson(text, builder, kMaxDepth, error);
}

uint32_t JsonTree::Find(const Node& object, std::string_view key) const {
    if (object.kind != Kind::Object) {
        return 0;
    }
    uint32_t found = 0;
    ForEach(object, [&](uint32_t c) {
        if (found == 0 && Key(nodes_[c]) == key) {
            found = c;
        }
    });
    return found;
}

}  // namespace engine::ink::detail
