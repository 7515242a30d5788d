/*
 * Encodes an RGBA image to PNG in memory, then hands the finished bytes to an atomic file write,
 * so a failed encode never touches the file.
 */
#include "engine/render/Png.h"

#include <stb_image_write.h>

#include <string_view>

#include "engine/platform/Files.h"

namespace engine {

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Status SavePng(const PixelImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        return Status::Error("empty image");
    }
    std::vector<std::uint8_t> png;
    // Rows are tightly packed at 4 bytes a pixel: a 2 by 3 image needs 24 bytes in rgba, 8 per
    // row.
    if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        return Status::Error("could not encode PNG");
    }
    return WriteFileAtomic(path,
                           std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace engine
