// A strict JSON reader that writes the compact tree directly. Compiled stories are loaded
// often (one per conversation script) and must load fast, so this does not build the JSON
// library's DOM nor go through its token buffer.
#include "JsonTree.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine::ink::detail {

namespace {
constexpr int kMaxDepth = 512;
}

class JsonTreeBuilder {
public:
    JsonTreeBuilder(JsonTree& tree, std::string_view text) : t_(tree), s_(text) {}

    bool Run() {
        SkipSpace();
        if (!Value(0, 0, 0)) {
            return false;
        }
        SkipSpace();
        return p_ == s_.size() || Fail("unexpected text after the JSON value");
    }

    std::string error;

private:
    bool Fail(const char* message) {
        if (error.empty()) {
            error = std::string(message) + " at byte " + std::to_string(p_);
        }
        return false;
    }

    void SkipSpace() {
        while (p_ < s_.size() &&
               (s_[p_] == ' ' || s_[p_] == '\n' || s_[p_] == '\r' || s_[p_] == '\t')) {
            ++p_;
        }
    }

    uint32_t NewNode(JsonTree::Kind kind, uint32_t keyOffset, uint32_t keySize) {
        auto index = static_cast<uint32_t>(t_.nodes_.size());
        JsonTree::Node& n = t_.nodes_.emplace_back();
        n.kind = kind;
        n.keyOffset = keyOffset;
        n.keySize = keySize;
        return index;
    }

    // Reads a string body (after the opening quote) into the character buffer.
    bool String(uint32_t& offset, uint32_t& size) {
        offset = static_cast<uint32_t>(t_.chars_.size());
        while (true) {
            size_t start = p_;
            while (p_ < s_.size() && s_[p_] != '"' && s_[p_] != '\\' &&
                   static_cast<unsigned char>(s_[p_]) >= 0x20) {
                ++p_;
            }
            t_.chars_.append(s_.data() + start, p_ - start);
            if (p_ >= s_.size()) {
                return Fail("unterminated string");
            }
            char c = s_[p_++];
            if (c == '"') {
                break;
            }
            if (c != '\\') {
                return Fail("control character in a string");
            }
            if (p_ >= s_.size()) {
                return Fail("unterminated string");
            }
            char e = s_[p_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    t_.chars_ += e;
                    break;
                case 'b':
                    t_.chars_ += '\b';
                    break;
                case 'f':
                    t_.chars_ += '\f';
                    break;
                case 'n':
                    t_.chars_ += '\n';
                    break;
                case 'r':
                    t_.chars_ += '\r';
                    break;
                case 't':
                    t_.chars_ += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(cp)) {
                        return false;
                    }
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        uint32_t low = 0;
                        if (p_ + 1 >= s_.size() || s_[p_] != '\\' || s_[p_ + 1] != 'u') {
                            return Fail("unpaired surrogate");
                        }
                        p_ += 2;
                        if (!Hex4(low) || low < 0xDC00 || low >= 0xE000) {
                            return Fail("unpaired surrogate");
                        }
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp < 0xE000) {
                        return Fail("unpaired surrogate");
                    }
                    AppendUtf8(cp);
                    break;
                }
                default:
                    return Fail("bad escape in a string");
            }
        }
        size = static_cast<uint32_t>(t_.chars_.size()) - offset;
        return true;
    }

    bool Hex4(uint32_t& out) {
        if (p_ + 4 > s_.size()) {
            return Fail("bad \\u escape");
        }
        auto [ptr, ec] = std::from_chars(s_.data() + p_, s_.data() + p_ + 4, out, 16);
        if (ec != std::errc() || ptr != s_.data() + p_ + 4) {
            return Fail("bad \\u escape");
        }
        p_ += 4;
        return true;
    }

    void AppendUtf8(uint32_t cp) {
        std::string& out = t_.chars_;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool Number(uint32_t keyOffset, uint32_t keySize) {
        size_t start = p_;
        bool isFloat = false;
        if (p_ < s_.size() && s_[p_] == '-') {
            ++p_;
        }
        auto digits = [&] {
            size_t from = p_;
            while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') {
                ++p_;
            }
            return p_ > from;
        };
        if (p_ < s_.size() && s_[p_] == '0') {
            ++p_;
        } else if (!digits()) {
            return Fail("bad number");
        }
        if (p_ < s_.size() && s_[p_] == '.') {
            ++p_;
            isFloat = true;
            if (!digits()) {
                return Fail("bad number");
            }
        }
        if (p_ < s_.size() && (s_[p_] == 'e' || s_[p_] == 'E')) {
            ++p_;
            isFloat = true;
            if (p_ < s_.size() && (s_[p_] == '+' || s_[p_] == '-')) {
                ++p_;
            }
            if (!digits()) {
                return Fail("bad number");
            }
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + p_;
        if (!isFloat) {
            int32_t value = 0;
            auto [ptr, ec] = std::from_chars(first, last, value);
            if (ec != std::errc() || ptr != last) {
                return Fail("integer out of range");
            }
            t_.nodes_[NewNode(JsonTree::Kind::Int, keyOffset, keySize)].integer = value;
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
        JsonTree::Node& node = t_.nodes_[NewNode(JsonTree::Kind::Float, keyOffset, keySize)];
        node.single = single;
        node.number = static_cast<float>(number) == single ? number : static_cast<double>(single);
        return true;
    }

    bool Literal(std::string_view word) {
        if (s_.substr(p_, word.size()) != word) {
            return Fail("bad literal");
        }
        p_ += word.size();
        return true;
    }

    // Children are linked in document order through `next`.
    void Link(uint32_t parent, uint32_t& last, uint32_t child) {
        JsonTree::Node& p = t_.nodes_[parent];
        if (p.childCount++ == 0) {
            p.firstChild = child;
        } else {
            t_.nodes_[last].next = child;
        }
        last = child;
    }

    bool Value(int depth, uint32_t keyOffset, uint32_t keySize) {
        if (p_ >= s_.size()) {
            return Fail("unexpected end of input");
        }
        char c = s_[p_];
        switch (c) {
            case '{':
            case '[': {
                if (depth >= kMaxDepth) {
                    return Fail("nested too deeply");
                }
                bool object = c == '{';
                uint32_t node = NewNode(object ? JsonTree::Kind::Object : JsonTree::Kind::Array,
                                        keyOffset, keySize);
                ++p_;
                SkipSpace();
                char close = object ? '}' : ']';
                if (p_ < s_.size() && s_[p_] == close) {
                    ++p_;
                    return true;
                }
                uint32_t last = 0;
                while (true) {
                    uint32_t ko = 0, ks = 0;
                    if (object) {
                        if (p_ >= s_.size() || s_[p_] != '"') {
                            return Fail("expected a member name");
                        }
                        ++p_;
                        if (!String(ko, ks)) {
                            return false;
                        }
                        SkipSpace();
                        if (p_ >= s_.size() || s_[p_] != ':') {
                            return Fail("expected ':'");
                        }
                        ++p_;
                        SkipSpace();
                    }
                    auto child = static_cast<uint32_t>(t_.nodes_.size());
                    if (!Value(depth + 1, ko, ks)) {
                        return false;
                    }
                    Link(node, last, child);
                    SkipSpace();
                    if (p_ < s_.size() && s_[p_] == ',') {
                        ++p_;
                        SkipSpace();
                        continue;
                    }
                    if (p_ < s_.size() && s_[p_] == close) {
                        ++p_;
                        return true;
                    }
                    return Fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
                }
            }
            case '"': {
                ++p_;
                uint32_t node = NewNode(JsonTree::Kind::String, keyOffset, keySize);
                uint32_t offset = 0, size = 0;
                if (!String(offset, size)) {
                    return false;
                }
                t_.nodes_[node].strOffset = offset;
                t_.nodes_[node].strSize = size;
                return true;
            }
            case 't':
                t_.nodes_[NewNode(JsonTree::Kind::Bool, keyOffset, keySize)].boolean = true;
                return Literal("true");
            case 'f':
                NewNode(JsonTree::Kind::Bool, keyOffset, keySize);
                return Literal("false");
            case 'n':
                NewNode(JsonTree::Kind::Null, keyOffset, keySize);
                return Literal("null");
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    return Number(keyOffset, keySize);
                }
                return Fail("unexpected character");
        }
    }

    JsonTree& t_;
    std::string_view s_;
    size_t p_ = 0;
};

bool JsonTree::Parse(std::string_view text, std::string& error) {
    nodes_.clear();
    chars_.clear();
    nodes_.reserve(text.size() / 6 + 16);
    chars_.reserve(text.size());
    JsonTreeBuilder builder(*this, text);
    if (!builder.Run()) {
        error = builder.error;
        return false;
    }
    return true;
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
