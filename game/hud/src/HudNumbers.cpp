// The value categories' maxima and the percentage texts of the HUD and the day report.
#include "game/hud/HudNumbers.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace game {

namespace {
constexpr std::array<int, 5> kCategoryMaxima = {185, 197, 201, 190, 200};
}  // namespace

int CategoryMaximum(int categoryIndex) {
    int last = static_cast<int>(kCategoryMaxima.size()) - 1;
    return kCategoryMaxima[static_cast<std::size_t>(std::clamp(categoryIndex, 0, last))];
}

float CategoryPercentage(int categoryIndex, int score) {
    return static_cast<float>(score) / static_cast<float>(CategoryMaximum(categoryIndex)) * 100;
}

std::string PercentText(float percentage) {
    // to_chars never looks at the locale, so the separator is always the one written here.
    char digits[48];
    auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, percentage, std::chars_format::fixed, 1);
    std::string text = error == std::errc{} ? std::string(digits, end) : std::string("0.0");
    std::replace(text.begin(), text.end(), '.', ',');
    return text + "% ";
}

}  // namespace game
