#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One laid-out run: a span's text on one line, placed in the rectangle's local units.
struct TextRun {
    std::string text;
    TextStyle style;
    Vec2 topLeft;  // left end of the run, top of its line
    float width = 0;
    float lineHeight = 0;
};

/// The result of laying text out in a rectangle.
struct TextLayout {
    std::vector<TextRun> runs;
    int lineCount = 0;
    /// Size of the laid-out block (widest line, sum of line heights).
    Vec2 size;
};

/// A text widget: content with optional rich-text markup, font, size, colour, alignment and
/// wrapping. Measuring goes through the world's TextMetrics.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    /// The shown text without markup (what a player reads).
    std::string PlainText() const;

    const std::string& Font() const { return font_; }
    void SetFont(std::string font);
    /// Font size in local units.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool Bold() const { return bold_; }
    bool Italic() const { return italic_; }
    void SetFontStyle(bool bold, bool italic);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    /// Wrap long lines at the rectangle's width (else lines run past it).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    /// Drop lines that fall below the rectangle (else they overflow it).
    bool Truncate() const { return truncate_; }
    void SetTruncate(bool truncate);
    bool RichText() const { return richText_; }
    void SetRichText(bool enabled);
    /// Distance between lines as a multiple of the font's line height.
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    /// The layout in the current rectangle (cached until something it depends on changes).
    const TextLayout& Layout() const;
    /// Width and height the text needs without wrapping.
    Vec2 PreferredSize() const;
    /// Height the text needs when wrapped at `width`.
    float PreferredHeight(float width) const;

    void Populate(DrawBuilder& builder) const override;

    /// The designer fields content files set.
    static void Describe(FieldList<Text>& fields);

private:
    struct CacheKey {
        std::uint64_t revision = 0;
        std::uint64_t metricsVersion = 0;
        Vec2 size;
        bool operator==(const CacheKey&) const = default;
    };
    TextLayout LayOut(Vec2 box, bool wrap, bool truncate) const;
    void Changed() { ++revision_; }

    std::string text_;
    std::string font_ = "default";
    int fontSize_ = 14;
    bool bold_ = false;
    bool italic_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool truncate_ = false;
    bool richText_ = true;
    float lineSpacing_ = 1;
    std::uint64_t revision_ = 1;
    mutable CacheKey cacheKey_;
    mutable TextLayout cache_;
};

}  // namespace engine::ui
