#pragma once

#include <string>

#include "engine/core/PixelImage.h"
#include "engine/core/Result.h"

namespace engine {

/// Writes an image as a PNG file, atomically (a crash leaves the old file or the new one).
Status SavePng(const PixelImage& image, const std::string& path);

}  // namespace engine
