#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/TextMetrics.h"

struct _TTF_Font;

namespace engine {

/// Font files by family and style, opened with SDL_ttf at the pixel sizes asked for. The
/// default family (empty name, or a family that is not known) is Noto Sans, which covers
/// Indonesian. Fonts use light hinting with subpixel advances, so a text's width scales with
/// its size: layout measured in canvas units matches drawing in screen pixels.
class FontLibrary {
public:
    /// Sizes are held to this range of pixels (a huge size would make huge bitmaps).
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Makes a family known; a missing style falls back to the regular file (bold italic to
    /// bold).
    void AddFamily(std::string name, std::string regular, std::string bold = {},
                   std::string italic = {}, std::string boldItalic = {});
    /// The opened font, or nullptr when the file cannot be opened (warned about once).
    _TTF_Font* Get(std::string_view family, int pixelSize, bool bold, bool italic);
    /// The pixel size a requested size is opened at (rounded and held to the range).
    static int PixelSizeFor(float size);

private:
    struct Family {
        std::string files[4];  // regular, bold, italic, bold italic
    };
    const std::string& FileFor(std::string_view family, bool bold, bool italic) const;

    bool initialised_ = false;
    std::map<std::string, Family, std::less<>> families_;
    std::map<std::pair<std::string, int>, _TTF_Font*> open_;
};

/// Text metrics measured with the real fonts, so layout matches what is drawn.
class TtfTextMetrics final : public ui::TextMetrics {
public:
    explicit TtfTextMetrics(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    float Width(std::string_view utf8, const ui::FontKey& font) const override;
    float LineHeight(const ui::FontKey& font) const override;

private:
    std::shared_ptr<FontLibrary> fonts_;
};

}  // namespace engine
