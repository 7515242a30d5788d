/*
 * Lays out styled text in the rectangle and passes it to the draw builder as runs. The text is
 * parsed into spans, split into words, spaces and breaks, wrapped into lines, and each line is
 * turned into runs of one style. Layout caches this for drawing, while the preferred-size methods
 * lay out anew with open limits. Run positions count from the rectangle's upper-left corner with y
 * pointing up, so y falls from line to line.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace engine::ui {

namespace {

/// A word, a stretch of spaces or a line break within one span.
struct Piece {
    enum class Kind { Word, Space, Break } kind;
    std::size_t span;
    // Views the span's string, so the span list must stay alive and unchanged while pieces are in
    // use.
    std::string_view text;
    float width = 0;
    bool glued = false;  // a word that continues the previous word (no space between)
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
};

// Holds the metrics and the font name by reference, so it must not outlive them. Size, bold and
// italic come from the style passed to each call.
class Measurer {
public:
    Measurer(const TextMetrics& metrics, const std::string& font, float lineSpacing)
        : metrics_(metrics), font_(font), lineSpacing_(lineSpacing) {}

    float Width(std::string_view text, const TextStyle& style) const {
        return metrics_.Width(text, Key(style));
    }
    float LineHeight(const TextStyle& style) const {
        return metrics_.LineHeight(Key(style)) * lineSpacing_;
    }

private:
    FontKey Key(const TextStyle& style) const {
        return {font_, style.size, style.bold, style.italic};
    }
    const TextMetrics& metrics_;
    const std::string& font_;
    float lineSpacing_;
};

std::vector<Piece> Split(const std::vector<TextSpan>& spans, const Measurer& m) {
    std::vector<Piece> pieces;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        std::string_view text = spans[s].text;
        std::size_t i = 0;
        while (i < text.size()) {
            // Just ' ' and '\n' separate; a tab counts as part of a word. Neither byte occurs
            // inside a longer UTF-8 character, so comparing single bytes is enough.
            Piece::Kind kind = text[i] == '\n'  ? Piece::Kind::Break
                               : text[i] == ' ' ? Piece::Kind::Space
                                                : Piece::Kind::Word;
            std::size_t end = i + 1;
            if (kind != Piece::Kind::Break) {
                while (end < text.size() && text[end] != '\n' &&
                       (text[end] == ' ') == (kind == Piece::Kind::Space)) {
                    ++end;
                }
            }
            Piece p{kind, s, text.substr(i, end - i)};
            if (kind != Piece::Kind::Break) {
                p.width = m.Width(p.text, spans[s].style);
            }
            // Two words cannot touch within one span, so this marks a style change inside a word:
            // "ab" in bold followed directly by a plain "cd" makes "cd" glued.
            p.glued = kind == Piece::Kind::Word && !pieces.empty() &&
                      pieces.back().kind == Piece::Kind::Word;
            pieces.push_back(p);
            i = end;
        }
    }
    return pieces;
}

// Spaces at the end would count towards the line's width and shift centred and right-aligned text,
// so the width is reduced along with the pieces.
void TrimTrailingSpaces(Line& line) {
    while (!line.pieces.empty() && line.pieces.back().kind == Piece::Kind::Space) {
        line.width -= line.pieces.back().width;
        line.pieces.pop_back();
    }
}

/// Breaks one word wider than the box at character boundaries, filling lines in turn.
void BreakWord(const Piece& word, const std::vector<TextSpan>& spans, const Measurer& m,
               float maxWidth, std::vector<Line>& lines) {
    std::string_view rest = word.text;
    const TextStyle& style = spans[word.span].style;
    while (!rest.empty()) {
        // Fetched anew in each round, because emplace_back below may move the lines in memory.
        Line& line = lines.back();
        std::size_t fit = 0;
        for (std::size_t next = Utf8Next(rest, 0);; next = Utf8Next(rest, next)) {
            // Measures the whole prefix each time, as the widths of single characters need not add
            // up to that of the text.
            if (line.width + m.Width(rest.substr(0, next), style) > maxWidth) {
                break;
            }
            fit = next;
            if (next >= rest.size()) {
                break;
            }
        }
        // Ensures progress: in a box narrower than one character the loop would otherwise add
        // empty lines for ever. On a line that already has content, a fit of 0 just leads to a new
        // line.
        if (fit == 0 && line.pieces.empty()) {
            fit = Utf8Next(rest, 0);  // at least one character per line
        }
        if (fit > 0) {
            Piece part{Piece::Kind::Word, word.span, rest.substr(0, fit)};
            part.width = m.Width(part.text, style);
            line.pieces.push_back(part);
            line.width += part.width;
            rest.remove_prefix(fit);
        }
        if (!rest.empty()) {
            lines.emplace_back();
        }
    }
}

std::vector<Line> WrapLines(const std::vector<Piece>& pieces, const std::vector<TextSpan>& spans,
                            const Measurer& m, float maxWidth, bool wrap) {
    // There is at least one line, so back() is valid and empty text still has a line.
    std::vector<Line> lines(1);
    for (std::size_t i = 0; i < pieces.size();) {
        const Piece& p = pieces[i];
        if (p.kind == Piece::Kind::Break) {
            lines.emplace_back();
            ++i;
            continue;
        }
        if (p.kind == Piece::Kind::Space) {
            // Spaces are added even past the edge; those left at the end of the line are trimmed
            // later.
            lines.back().pieces.push_back(p);
            lines.back().width += p.width;
            ++i;
            continue;
        }
        // A word and the pieces glued to it are measured as one unit, so a style change inside a
        // word is not taken as a place to wrap.
        std::size_t end = i + 1;
        float unitWidth = p.width;
        while (end < pieces.size() && pieces[end].glued) {
            unitWidth += pieces[end].width;
            ++end;
        }
        bool hasWord = std::any_of(lines.back().pieces.begin(), lines.back().pieces.end(),
                                   [](const Piece& q) { return q.kind == Piece::Kind::Word; });
        // With a box of 100, a line of 70 and a unit of 40 the unit moves down. A line holding
        // nothing but spaces does not count, so an indent alone never leaves a blank line behind.
        if (wrap && hasWord && lines.back().width + unitWidth > maxWidth) {
            TrimTrailingSpaces(lines.back());
            lines.emplace_back();
        }
        for (std::size_t k = i; k < end; ++k) {
            Line& line = lines.back();
            // Only a unit wider than the whole box is cut into characters; one that overhangs
            // merely because of an indent stays in one piece.
            if (wrap && line.width + pieces[k].width > maxWidth && unitWidth > maxWidth) {
                BreakWord(pieces[k], spans, m, maxWidth, lines);
            } else {
                line.pieces.push_back(pieces[k]);
                line.width += pieces[k].width;
            }
        }
        i = end;
    }
    return lines;
}

// Relies on the anchors being numbered row by row, three to a row: 5 is column 2 and row 1.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

void Text::SetText(std::string text) {
    // Equal text skips Changed(), unlike the other setters, which call it on every use.
    if (text != text_) {
        text_ = std::move(text);
        Changed();
    }
}

std::string Text::PlainText() const {
    return richText_ ? StripRichText(text_) : text_;
}

void Text::SetFont(std::string font) {
    font_ = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    fontSize_ = std::max(1, size);
    Changed();
}

void Text::SetFontStyle(bool bold, bool italic) {
    bold_ = bold;
    italic_ = italic;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    Changed();
}

void Text::SetWrap(bool wrap) {
    wrap_ = wrap;
    Changed();
}

void Text::SetTruncate(bool truncate) {
    truncate_ = truncate;
    Changed();
}

void Text::SetRichText(bool enabled) {
    richText_ = enabled;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}

TextLayout Text::LayOut(Vec2 box, bool wrap, bool truncate) const {
    const TextMetrics& metrics = Owner().GetWorld().Service<TextMetricsService>().Metrics();
    Measurer m(metrics, font_, lineSpacing_);
    // The colour here is a filler: with hasColor false, Populate draws in the graphic's own
    // colour.
    TextStyle base{bold_, italic_, false, Color::White(), static_cast<float>(fontSize_)};
    std::vector<TextSpan> spans =
        richText_ ? ParseRichText(text_, base) : std::vector<TextSpan>{{text_, base}};
    std::vector<Line> lines = WrapLines(Split(spans, m), spans, m, box.x, wrap);

    std::vector<float> heights;
    float total = 0;
    for (const Line& line : lines) {
        // The base style sets the least height, so an empty line keeps its place and small text
        // does not pull lines together. A larger span raises its whole line.
        float h = m.LineHeight(base);
        for (const Piece& p : line.pieces) {
            h = std::max(h, m.LineHeight(spans[p.span].style));
        }
        // The first line that does not fit ends the text, even if a later one is lower: lines of
        // 20 in a box of 50 leave two. The small tolerance keeps a line that fits exactly but for
        // rounding.
        if (truncate && total + h > box.y + 1e-3f) {
            break;
        }
        heights.push_back(h);
        total += h;
    }
    lines.resize(heights.size());

    TextLayout layout;
    layout.lineCount = static_cast<int>(lines.size());
    // Free height above the text: a box of 100 with 40 of text in the middle row gives 30, so y
    // starts at -30. Text taller than the box makes this negative in the middle and bottom rows
    // and overhangs the top.
    float top = Row(alignment_) == 0   ? 0
                : Row(alignment_) == 1 ? (box.y - total) / 2
                                       : box.y - total;
    float y = -top;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Line& line = lines[l];
        // Must precede the width and alignment steps, which use the trimmed width.
        TrimTrailingSpaces(line);
        layout.size.x = std::max(layout.size.x, line.width);
        float x = Column(alignment_) == 0   ? 0
                  : Column(alignment_) == 1 ? (box.x - line.width) / 2
                                            : box.x - line.width;
        for (std::size_t k = 0; k < line.pieces.size();) {
            std::size_t span = line.pieces[k].span;
            TextRun run;
            run.style = spans[span].style;
            run.topLeft = {x, y};
            run.lineHeight = heights[l];
            // Joins neighbouring pieces of one span, spaces included, into a single run.
            for (; k < line.pieces.size() && line.pieces[k].span == span; ++k) {
                run.text.append(line.pieces[k].text);
            }
            // Measured on the joined text, so the next run starts where this one really ends.
            run.width = m.Width(run.text, run.style);
            x += run.width;
            layout.runs.push_back(std::move(run));
        }
        y -= heights[l];
    }
    layout.size.y = total;
    return layout;
}

const TextLayout& Text::Layout() const {
    const RectTransform* rt = Rect();
    Vec2 size = rt ? rt->Size() : Vec2{};
    // The metrics version is part of the key so that a change of metrics also leads to a new
    // layout. The returned reference points into the cache, and the next layout overwrites what it
    // shows.
    CacheKey key{revision_, Owner().GetWorld().Service<TextMetricsService>().Version(), size};
    if (!(key == cacheKey_)) {
        cache_ = LayOut(size, wrap_, truncate_);
        cacheKey_ = key;
    }
    return cache_;
}

Vec2 Text::PreferredSize() const {
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    // Lines end only at explicit breaks here. Just the size is of use: run positions mean nothing
    // in a box this large.
    return LayOut({kUnbounded, kUnbounded}, false, false).size;
}

float Text::PreferredHeight(float width) const {
    return LayOut({width, std::numeric_limits<float>::max()}, true, false).size.y;
}

void Text::Populate(DrawBuilder& builder) const {
    const RectTransform* rt = Rect();
    if (!rt) {
        return;
    }
    const engine::Rect r = rt->GetRect();
    const Color tint = Tint();
    for (const TextRun& run : Layout().runs) {
        // A colour from a tag replaces the graphic's own, but the tint still applies, so a state
        // tint also reaches coloured words: red 1 with tint 0.5 draws as 0.5.
        Color c = run.style.hasColor ? Color{run.style.color.r * tint.r, run.style.color.g * tint.g,
                                             run.style.color.b * tint.b, run.style.color.a * tint.a}
                                     : DrawColor();
        // Run positions count from the upper-left corner while local space has its origin at the
        // pivot, so the left and top edges are added.
        builder.AddText(run.text, {r.x + run.topLeft.x, r.YMax() + run.topLeft.y}, run.style.size,
                        run.lineHeight, font_, run.style.bold, run.style.italic, c);
    }
}

}  // namespace engine::ui
