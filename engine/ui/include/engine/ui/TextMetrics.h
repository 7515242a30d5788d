#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/World.h"

namespace engine::ui {

/// The font a run is measured in: family name, size in local units and style.
struct FontKey {
    std::string_view font;
    float size = 14;
    bool bold = false;
    bool italic = false;
};

/// Measures text for layout. The headless default is a fixed metric; the window front-end
/// installs one backed by the real fonts, so layout and drawing agree.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    /// Width of a UTF-8 run without line breaks, in local units.
    virtual float Width(std::string_view utf8, const FontKey& font) const = 0;
    /// Distance between two baselines of single-spaced lines, in local units.
    virtual float LineHeight(const FontKey& font) const = 0;
};

/// A deterministic metric for headless runs and tests: every character (code point) advances
/// 0.5 x the font size, a line is 1.2 x the font size high.
class ApproximateTextMetrics final : public TextMetrics {
public:
    float Width(std::string_view utf8, const FontKey& font) const override;
    float LineHeight(const FontKey& font) const override;
};

/// The metrics a world's texts use (the approximate ones until replaced). The version
/// changes with every replacement, so cached layouts know to recompute.
class TextMetricsService final : public WorldService {
public:
    TextMetricsService();
    const TextMetrics& Metrics() const { return *metrics_; }
    void SetMetrics(std::shared_ptr<const TextMetrics> metrics);
    std::uint64_t Version() const { return version_; }

private:
    std::shared_ptr<const TextMetrics> metrics_;
    std::uint64_t version_;
};

/// Number of code points in a UTF-8 text (malformed bytes count one each).
int Utf8Length(std::string_view utf8);
/// Byte offset of the code point boundary before `offset` (0 stays 0).
std::size_t Utf8Previous(std::string_view utf8, std::size_t offset);
/// Byte offset of the code point boundary after `offset` (the end stays the end).
std::size_t Utf8Next(std::string_view utf8, std::size_t offset);

}  // namespace engine::ui
