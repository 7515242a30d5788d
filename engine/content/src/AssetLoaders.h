#pragma once

#include "engine/content/AssetDatabase.h"
#include "engine/core/Result.h"

namespace engine::content {

// The built-in asset kinds, one file each.
Result<TextAsset> LoadText(const AssetFile& file);
Result<SpriteImage> LoadSpriteImage(const AssetFile& file);
Result<AudioFile> LoadAudioFile(const AssetFile& file);
Result<Font> LoadFont(const AssetFile& file);
Result<SceneTemplate> LoadTemplate(const AssetFile& file);

}  // namespace engine::content
