/*
 * Walks UTF-8 text one character at a time and estimates text sizes without a real font.
 * Utf8Length and Utf8Previous both take their character boundaries from Utf8Next, so the rule for
 * malformed bytes lives in one place. The service pairs the metrics in use with a version number
 * that changes at each replacement.
 */
#include "engine/ui/TextMetrics.h"

#include <atomic>

namespace engine::ui {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// One counter serves every service, so numbers handed to different instances never repeat; the
// first is 1.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

int Utf8Length(std::string_view utf8) {
    int n = 0;
    for (std::size_t i = 0; i < utf8.size(); i = Utf8Next(utf8, i)) {
        ++n;
    }
    return n;
}

std::size_t Utf8Next(std::string_view utf8, std::size_t offset) {
    if (offset >= utf8.size()) {
        return utf8.size();
    }
    auto lead = static_cast<unsigned char>(utf8[offset]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 matches no pattern and counts as one.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    std::size_t end = offset + 1;
    // A malformed sequence counts one byte per character, so no byte is ever skipped.
    while (end < offset + length && end < utf8.size() &&
           IsContinuation(static_cast<unsigned char>(utf8[end]))) {
        ++end;
    }
    return end == offset + length ? end : offset + 1;
}

std::size_t Utf8Previous(std::string_view utf8, std::size_t offset) {
    if (offset == 0) {
        return 0;
    }
    offset = std::min(offset, utf8.size());
    // Step back to the start of the character that ends at `offset`.
    std::size_t start = offset - 1;
    while (start > 0 && offset - start < 4 &&
           IsContinuation(static_cast<unsigned char>(utf8[start]))) {
        --start;
    }
    // For E2 82 AC and offset 3, start reaches 0 and Utf8Next gives 3, so 0 is the answer. When
    // the sequence found ends elsewhere, step back a single byte.
    return Utf8Next(utf8, start) == offset ? start : offset - 1;
}

float ApproximateTextMetrics::Width(std::string_view utf8, const FontKey& font) const {
    return 0.5f * font.size * static_cast<float>(Utf8Length(utf8));
}

float ApproximateTextMetrics::LineHeight(const FontKey& font) const {
    return 1.2f * font.size;
}

TextMetricsService::TextMetricsService()
    : metrics_(std::make_shared<ApproximateTextMetrics>()), version_(NextVersion()) {}

void TextMetricsService::SetMetrics(std::shared_ptr<const TextMetrics> metrics) {
    // Null brings back the approximation, so metrics_ is not left empty by this call.
    metrics_ = metrics ? std::move(metrics) : std::make_shared<ApproximateTextMetrics>();
    version_ = NextVersion();
}

}  // namespace engine::ui
