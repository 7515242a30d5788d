/*
 * Encodes an image as PNG in memory and writes it through a temporary file, so `path` is replaced
 * by a rename only after the whole file was written.
 */
#include "engine/render/Image.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>

namespace engine {

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Status Image::SavePng(const std::string& path) const {
    if (width <= 0 || height <= 0) {
        return Status::Error("empty image");
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        return Status::Error("could not encode PNG");
    }
    std::string temporary = path + ".tmp";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        return Status::Error("cannot write " + path);
    }
    bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first in the test so the file is closed even after a short write; it can also
    // fail itself while flushing the last bytes.
    written = std::fclose(f) == 0 && written;
    std::error_code error;
    if (written) {
        std::filesystem::rename(temporary, path, error);
    }
    if (!written || error) {
        // Overwriting `error` here does no harm, as the failure is already decided.
        std::filesystem::remove(temporary, error);
        return Status::Error("cannot write " + path);
    }
    return {};
}

}  // namespace engine
