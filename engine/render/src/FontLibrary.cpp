/*
 * Opens font files through SDL_ttf on demand and measures text with them. A family name and style
 * select a file, and each opened font is cached by file and pixel size. The text metrics go
 * through that same cache and fall back to fixed proportions when no font is available. The
 * library closes its fonts when destroyed, so a font pointer must not be used after that.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

const char* kNoto = "/usr/share/fonts/truetype/noto/NotoSans-";

// What the approximate headless metrics assume, for a library whose fonts cannot open.
constexpr float kFallbackLineHeight = 1.2f;
constexpr float kFallbackAdvance = 0.5f;

}  // namespace

FontLibrary::FontLibrary() {
    // TTF_Init counts its calls, so each library pairs it with one TTF_Quit.
    initialised_ = TTF_Init() == 0;
    if (!initialised_) {
        Log::Warning(std::string("Fonts unavailable: ") + TTF_GetError());
    }
    std::string noto = kNoto;
    // The empty name is the default family that FileFor falls back to, so it must be registered
    // before any lookup.
    AddFamily("", noto + "Regular.ttf", noto + "Bold.ttf", noto + "Italic.ttf",
              noto + "BoldItalic.ttf");
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit; null entries are files that failed to open.
    for (auto& [key, font] : open_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    if (initialised_) {
        TTF_Quit();
    }
}

void FontLibrary::AddFamily(std::string name, std::string regular, std::string bold,
                            std::string italic, std::string boldItalic) {
    Family f;
    // Slots are indexed by style: 1 for bold plus 2 for italic. Regular is copied rather than
    // moved because later slots may still need it, and a missing bold italic takes whatever the
    // bold slot got.
    f.files[0] = regular;
    f.files[1] = bold.empty() ? regular : std::move(bold);
    f.files[2] = italic.empty() ? regular : std::move(italic);
    f.files[3] = boldItalic.empty() ? f.files[1] : std::move(boldItalic);
    // Registering a name again replaces its files.
    families_[std::move(name)] = std::move(f);
}

const std::string& FontLibrary::FileFor(std::string_view family, bool bold, bool italic) const {
    auto it = families_.find(family);
    if (it == families_.end()) {
        it = families_.find("");
    }
    return it->second.files[(bold ? 1 : 0) + (italic ? 2 : 0)];
}

int FontLibrary::PixelSizeFor(float size) {
    if (!(size > 0)) {  // also NaN
        return kMinPixelSize;
    }
    // Rounds to the nearest whole pixel before clamping, so 13.6 opens at 14 if the limits allow
    // it.
    return static_cast<int>(std::clamp(std::lround(size), static_cast<long>(kMinPixelSize),
                                       static_cast<long>(kMaxPixelSize)));
}

_TTF_Font* FontLibrary::Get(std::string_view family, int pixelSize, bool bold, bool italic) {
    if (!initialised_) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const std::string& file = FileFor(family, bold, italic);
    // Keyed by file rather than family, so styles that fall back to the same file share one opened
    // font.
    auto key = std::make_pair(file, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    } else if (std::none_of(open_.begin(), open_.end(),
                            [&file](const auto& entry) { return entry.first.first == file; })) {
        // Warns only if no size of this file has been tried before, so a missing file is reported
        // once rather than once per size.
        Log::Warning("Cannot open font " + file + ": " + TTF_GetError());
    }
    // A font that failed stays null, so it is neither retried nor warned about every frame.
    return open_.emplace(std::move(key), font).first->second;
}

float TtfTextMetrics::Width(std::string_view utf8, const ui::FontKey& font) const {
    if (utf8.empty()) {
        return 0;
    }
    int size = FontLibrary::PixelSizeFor(font.size);
    TTF_Font* f = fonts_->Get(font.font, size, font.bold, font.italic);
    int w = 0, h = 0;
    // The copy supplies the terminating null that a string_view does not promise. Without a
    // measurement, ten characters at size 16 count as 0.5 * 16 * 10 = 80 wide.
    if (!f || TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) != 0) {
        return kFallbackAdvance * font.size * static_cast<float>(ui::Utf8Length(utf8));
    }
    // Measured at the opened size; scaled to the exact one asked for.
    return static_cast<float>(w) * font.size / static_cast<float>(size);
}

float TtfTextMetrics::LineHeight(const ui::FontKey& font) const {
    int size = FontLibrary::PixelSizeFor(font.size);
    TTF_Font* f = fonts_->Get(font.font, size, font.bold, font.italic);
    if (!f) {
        return kFallbackLineHeight * font.size;
    }
    // Scaled from the opened size like Width, so both measurements stay in proportion.
    return static_cast<float>(TTF_FontLineSkip(f)) * font.size / static_cast<float>(size);
}

}  // namespace engine
