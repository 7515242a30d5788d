#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PixelImage.h"
#include "engine/core/Result.h"

namespace engine {

namespace content {
struct Document;
}

/// A loaded asset, shared by everything that uses it; it stays valid while anyone holds it.
template <class A>
using Asset = std::shared_ptr<const A>;

/// A text file from content/dialogue (a compiled dialogue script), by name without ".json".
struct TextAsset {
    std::string name;
    std::string text;
};

/// An image from content/sprites: RGBA, 8 bits per channel, rows from the top. One read from a
/// file knows its size from the file's header and leaves `rgba` empty; its pixels are decoded
/// when a renderer asks for them (SpritePixels), so that the many sprites a scene names cost
/// no memory until they are drawn. Sprites made in memory hold their pixels in `rgba`.
struct SpriteImage : PixelImage {
    std::string name;
    /// The image file the pixels come from; empty when `rgba` holds them.
    std::filesystem::path file;
};

/// The sprite's pixels: a copy of those it holds, or its file decoded now (and not kept).
Result<PixelImage> SpritePixels(const SpriteImage& sprite);

/// A sound file from content/audio; engine/audio plays it from `path`.
struct AudioFile {
    std::string name;
    std::filesystem::path path;
    /// Length in seconds, read from WAV headers; 0 when unknown (other formats).
    float seconds = 0;
};

/// A font file from content/fonts; the text renderer opens `path`.
struct Font {
    std::string name;
    std::filesystem::path path;
};

/// A template file from content/templates, parsed once; ContentPack::Instantiate makes
/// objects from it.
class SceneTemplate {
public:
    SceneTemplate(std::string name, std::shared_ptr<const content::Document> document)
        : name_(std::move(name)), document_(std::move(document)) {}

    const std::string& Name() const { return name_; }
    const content::Document& GetDocument() const { return *document_; }

private:
    std::string name_;
    std::shared_ptr<const content::Document> document_;
};

}  // namespace engine
