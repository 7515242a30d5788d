/*
 * Indexes the designer's sprite list by name in Start, so GetTexture answers nullptr for listed
 * sprites until then.
 */
#include "game/dialogue/DialogueAssetManager.h"

#include "engine/core/Log.h"

namespace game {

void DialogueAssetManager::Start() {
    if (characterSprites.empty()) {
        engine::Log::Info("character sprite has not been assigned");
        return;
    }
    for (const auto& sprite : characterSprites) {
        if (sprite) {
            // emplace keeps the first sprite when two share a name; empty slots were skipped
            // above.
            characterSpriteDict.emplace(sprite->name, sprite);
        }
    }
    engine::Log::Info("character sprite has been assigned");
}

engine::ui::SpritePtr DialogueAssetManager::GetTexture(const std::string& key) const {
    auto it = characterSpriteDict.find(key);
    return it == characterSpriteDict.end() ? nullptr : it->second;
}

}  // namespace game
