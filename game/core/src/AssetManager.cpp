/*
 * Lets callers fetch story texts and sprites by asset name. Awake empties the two name maps, and
 * Start publishes this object on the GameManager and fills the maps from the asset lists, so a
 * lookup made between the two finds nothing. Both lookups log a warning and return null for an
 * unknown name.
 */
#include "game/core/AssetManager.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

template <class A>
void Index(const std::vector<std::shared_ptr<const A>>& assets,
           std::map<std::string, std::shared_ptr<const A>>& index) {
    // emplace keeps an existing entry, so of two assets with the same name the earlier in the list
    // wins. Null slots are skipped.
    for (const auto& asset : assets) {
        if (asset) {
            index.emplace(asset->name, asset);
        }
    }
}

template <class A>
std::shared_ptr<const A> Find(const std::map<std::string, std::shared_ptr<const A>>& index,
                              const std::string& name, const char* kind) {
    auto it = index.find(name);
    if (it == index.end()) {
        engine::Log::Warning(std::string("[Asset Manager] ") + kind + " \"" + name +
                             "\" cannot be found.");
        return nullptr;
    }
    return it->second;
}

}  // namespace

void AssetManager::Awake() {
    scriptJsonDict.clear();
    spriteDict.clear();
}

void AssetManager::Start() {
    GameManager::Instance().AssetManager = this;
    Index(scriptJSONAssets, scriptJsonDict);
    Index(spriteAssets, spriteDict);
}

engine::Asset<engine::TextAsset> AssetManager::GetScriptJSON(const std::string& title) const {
    return Find(scriptJsonDict, title, "story");
}

engine::ui::SpritePtr AssetManager::GetSprite(const std::string& spriteName) const {
    return Find(spriteDict, spriteName, "sprite");
}

}  // namespace game
