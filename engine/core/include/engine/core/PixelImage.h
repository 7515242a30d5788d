#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// RGBA pixels, 8 bits per channel, rows from the top: decoded sprites, rendered frames.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at (x, y) counted from the top-left.
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

}  // namespace engine
