/*
 * Splits marked-up text into spans of one style each. Tokenize cuts the text into plain stretches
 * and well-formed tags, Match marks the tags that pair up, and ParseRichText walks the tokens with
 * a stack of styles. Anything that is not a paired tag comes out as written, so bad markup is
 * shown instead of rejected.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace engine::ui {

namespace {

enum class TagName { Bold, Italic, Color, Size };

struct Token {
    enum class Kind { Text, Open, Close } kind = Kind::Text;
    // Views the caller's text, so tokens must not outlive it. For a tag it includes the brackets,
    // which lets an unpaired one be shown as written.
    std::string_view raw;
    TagName name = TagName::Bold;
    Color color;
    float size = 0;
    bool valid = false;  // tags only: matched with their partner
};

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

// Takes a whole positive integer and nothing else: "12" gives 12, while "12px", "1.5", "+12", "0"
// and an empty value fail. from_chars stops at the first foreign character, hence the check that
// it reached the end.
bool ParseSize(std::string_view value, float& out) {
    int n = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size() || n <= 0) {
        return false;
    }
    out = static_cast<float>(n);
    return true;
}

/// Reads the tag in `inner` (the text between '<' and '>'); false when it is not one.
bool ParseTag(std::string_view inner, Token& token) {
    bool closing = !inner.empty() && inner.front() == '/';
    if (closing) {
        inner.remove_prefix(1);
    }
    // With no '=' find returns npos and the name is the whole text. "b" therefore has no value,
    // while "b=" has an empty one and is turned down below.
    std::string_view name = inner.substr(0, inner.find('='));
    bool hasValue = name.size() < inner.size();
    std::string_view value = hasValue ? inner.substr(name.size() + 1) : std::string_view{};
    if (name == "b") {
        token.name = TagName::Bold;
    } else if (name == "i") {
        token.name = TagName::Italic;
    } else if (name == "color") {
        token.name = TagName::Color;
    } else if (name == "size") {
        token.name = TagName::Size;
    } else {
        return false;
    }
    token.kind = closing ? Token::Kind::Close : Token::Kind::Open;
    // An opening color or size must have a value and no other tag may: "size", "b=1" and
    // "/color=red" are not tags.
    bool wantsValue = !closing && (token.name == TagName::Color || token.name == TagName::Size);
    if (hasValue != wantsValue) {
        return false;
    }
    if (token.name == TagName::Color && !closing) {
        return ParseColor(value, token.color);
    }
    if (token.name == TagName::Size && !closing) {
        return ParseSize(value, token.size);
    }
    return true;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart) {
            Token t;
            t.raw = text.substr(textStart, end - textStart);
            tokens.push_back(t);
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') {
            continue;
        }
        // Meeting another '<' before a '>' means this one starts no tag. In "a < b" followed by a
        // real tag, the first bracket stays text and the scan goes on to the second.
        std::size_t close = text.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || text[close] != '>') {
            continue;
        }
        Token tag;
        // On failure textStart stays where it is, so the rejected characters join the surrounding
        // text.
        if (!ParseTag(text.substr(i + 1, close - i - 1), tag)) {
            continue;
        }
        flushText(i);
        tag.raw = text.substr(i, close - i + 1);
        tokens.push_back(tag);
        textStart = close + 1;
        i = close;
    }
    flushText(text.size());
    return tokens;
}

/// Marks the tags that pair up, properly nested; the rest stay text.
void Match(std::vector<Token>& tokens) {
    // Indexes of opening tags still waiting. A closing tag is compared with the innermost one
    // alone: after an opening b and an opening i, a closing b pairs with nothing, and all three
    // stay text. An unclosed inner tag thus also keeps the outer pair from matching.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (t.kind == Token::Kind::Close && !open.empty() &&
                   tokens[open.back()].name == t.name) {
            tokens[open.back()].valid = true;
            t.valid = true;
            open.pop_back();
        }
    }
}

void Append(std::vector<TextSpan>& spans, std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return;
    }
    // Merging equal styles puts an unpaired tag and the text around it into one span.
    if (!spans.empty() && spans.back().style == style) {
        spans.back().text.append(text);
    } else {
        spans.push_back({std::string(text), style});
    }
}

}  // namespace

// A leading '#' selects hex notation; other values must equal a table name exactly, so "Red" is
// unknown. Named colours are opaque, and an unknown name leaves out untouched.
bool ParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        return Color::FromHex(value, out);
    }
    for (const NamedColor& c : kNamedColors) {
        if (c.name == value) {
            out = {static_cast<float>((c.rgb >> 16) & 0xff) / 255.0f,
                   static_cast<float>((c.rgb >> 8) & 0xff) / 255.0f,
                   static_cast<float>(c.rgb & 0xff) / 255.0f, 1};
            return true;
        }
    }
    return false;
}

std::vector<TextSpan> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<Token> tokens = Tokenize(text);
    Match(tokens);
    std::vector<TextSpan> spans;
    // The base style stays at the bottom. Paired tags alone push and pop, and they nest properly,
    // so a pop removes what its partner pushed and back() is valid throughout.
    std::vector<TextStyle> styles{base};
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Text || !t.valid) {
            Append(spans, t.raw, styles.back());
            continue;
        }
        if (t.kind == Token::Kind::Close) {
            styles.pop_back();
            continue;
        }
        // Starting from a copy of the enclosing style lets tags add up: bold inside a colour keeps
        // that colour.
        TextStyle style = styles.back();
        switch (t.name) {
            case TagName::Bold:
                style.bold = true;
                break;
            case TagName::Italic:
                style.italic = true;
                break;
            case TagName::Color:
                style.color = t.color;
                style.hasColor = true;
                break;
            case TagName::Size:
                style.size = t.size;
                break;
        }
        styles.push_back(style);
    }
    return spans;
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    // Using the full parser removes exactly the tags that take effect; unpaired ones remain in the
    // plain text.
    for (const TextSpan& span : ParseRichText(text, TextStyle{})) {
        plain += span.text;
    }
    return plain;
}

}  // namespace engine::ui
