/*
 * Writes a float in the fewest digits that read back as the same float, and can return the double
 * those digits name: 0.1f gives "0.1" and 0.1, where a plain cast gives about 0.10000000149.
 */
#include "common/FloatText.h"

#include <charconv>

namespace dermaga {

std::string ShortestFloatText(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

double ShortestFloatDouble(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

}  // namespace dermaga
