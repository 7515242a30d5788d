#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

/// The style of a stretch of text.
struct TextStyle {
    bool bold = false;
    bool italic = false;
    /// Set by a <color> tag; otherwise the widget's own colour applies.
    bool hasColor = false;
    Color color;
    float size = 14;

    bool operator==(const TextStyle&) const = default;
};

/// A stretch of text with one style.
struct TextSpan {
    std::string text;
    TextStyle style;
};

/// Splits text with markup into styled spans. Recognised tags: <b>, <i>, <color=#RRGGBB>,
/// <color=#RRGGBBAA>, <color=name> and <size=n>, each closed by its </tag>, properly nested.
/// A tag that is unknown, malformed, unclosed or closed out of order is shown as text, as
/// the markup is shown when it does not parse. Adjacent spans never share a style.
std::vector<TextSpan> ParseRichText(std::string_view text, const TextStyle& base);
/// The text without its (valid) markup.
std::string StripRichText(std::string_view text);
/// A colour from "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, white, black, yellow,
/// cyan, magenta, grey, gray, orange, purple, brown, lime, navy, olive, silver, teal, maroon,
/// aqua, fuchsia, lightblue, darkblue); false when it is none of these.
bool ParseColor(std::string_view value, Color& out);

}  // namespace engine::ui
