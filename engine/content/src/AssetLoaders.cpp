/*
 * Turns files found by the asset database into asset values, doing as little decoding as each kind
 * needs. Text and templates are read in full, while sprites, sounds and fonts keep their path plus
 * what a header can tell. SpritePixels does the full image decoding later, from the path stored in
 * the sprite.
 */
#include "AssetLoaders.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "Document.h"
#include "common/ReadFile.h"

namespace engine::content {

Result<TextAsset> LoadText(const AssetFile& file) {
    Result<std::string> text = dermaga::ReadFile(file.path);
    if (!text) {
        return Status::Error(file.label + ": the file cannot be read");
    }
    return TextAsset{file.name, std::move(text.Value())};
}

Result<SpriteImage> LoadSpriteImage(const AssetFile& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the image header, so damaged pixel data can pass here and first fail in
    // SpritePixels.
    if (stbi_info(file.path.c_str(), &width, &height, &channels) == 0) {
        return Status::Error(file.label +
                             ": the image cannot be decoded: " + stbi_failure_reason());
    }
    SpriteImage image;
    image.name = file.name;
    image.width = width;
    image.height = height;
    image.file = file.path;
    return image;
}

namespace {

// Builds the value byte by byte, so the result does not depend on the host's byte order: 44 AC 00
// 00 gives 0xAC44, which is 44100.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

/// Seconds of sound in a RIFF/WAVE file (data size over byte rate); 0 when it is not one.
float WavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::uint8_t header[12];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        return 0;
    }
    std::uint32_t byteRate = 0;
    std::uint8_t chunk[8];
    // Each chunk starts with a four-byte id and a little-endian size that excludes these eight
    // bytes.
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            std::uint8_t format[16];
            if (!in.read(reinterpret_cast<char*>(format), sizeof format)) {
                return 0;
            }
            byteRate = Le32(format + 8);
            // Sixteen bytes are already consumed; an 18-byte format chunk leaves 2 to skip.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Relies on the format chunk coming first. With 352800 data bytes at 176400 bytes per
            // second the result is 2 seconds; without a byte rate it is 0.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return 0;
}

}  // namespace

Result<AudioFile> LoadAudioFile(const AssetFile& file) {
    // Zero stands for an unknown length: formats other than .wav get it, and so does a .wav that
    // cannot be parsed. Loading itself does not fail.
    float seconds = file.path.extension() == ".wav" ? WavSeconds(file.path) : 0;
    return AudioFile{file.name, file.path, seconds};
}

Result<Font> LoadFont(const AssetFile& file) {
    return Font{file.name, file.path};
}

Result<SceneTemplate> LoadTemplate(const AssetFile& file) {
    auto document = LoadDocument(file.path, file.label, DocumentKind::Template);
    if (!document) {
        return document.ToStatus();
    }
    return SceneTemplate(file.name, document.Value());
}

}  // namespace engine::content

namespace engine {

Result<PixelImage> SpritePixels(const SpriteImage& sprite) {
    // A sprite without a file is converted from what it already holds in memory.
    if (sprite.file.empty()) {
        return PixelImage(sprite);
    }
    SDL_Surface* loaded = IMG_Load(sprite.file.c_str());
    if (!loaded) {
        return Status::Error(sprite.file.string() +
                             ": the image cannot be decoded: " + IMG_GetError());
    }
    // RGBA32 means bytes in the order R, G, B, A on any host. The source surface is freed before
    // the check, so both outcomes release it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return Status::Error(sprite.file.string() +
                             ": the image cannot be converted: " + SDL_GetError());
    }
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may include padding, while the output is
    // tight: at width 3, row 2 starts at byte 24 of the output.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
