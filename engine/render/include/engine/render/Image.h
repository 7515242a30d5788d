#pragma once

#include <string>

#include "engine/core/Image.h"
#include "engine/core/Result.h"

namespace engine {

/// Writes an image as a PNG file, atomically (a crash leaves the old file or the new one).
Status SavePng(const Image& image, const std::string& path);

}  // namespace engine
