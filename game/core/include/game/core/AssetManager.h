#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// The registry of compiled dialogue scripts and of the sprites that dialogues and windows
/// look up by exact name. Lives in the main scene and registers with the game manager.
class AssetManager : public engine::Component {
public:
    /// Designer fields: scriptJSONAssets, spriteAssets.
    static void Describe(engine::FieldList<AssetManager>& fields);

    /// Designer list of compiled dialogue scripts.
    std::vector<engine::Asset<engine::TextAsset>> scriptJSONAssets;
    /// The scripts by asset name, built when the registry becomes active.
    std::map<std::string, engine::Asset<engine::TextAsset>> scriptJsonDict;
    /// Designer list of sprites.
    std::vector<engine::ui::SpritePtr> spriteAssets;
    /// The sprites by name, built when the registry becomes active.
    std::map<std::string, engine::ui::SpritePtr> spriteDict;

    /// The compiled script named `title`, or nullptr (with a warning).
    engine::Asset<engine::TextAsset> GetScriptJSON(const std::string& title) const;
    /// The sprite named `spriteName`, or nullptr (with a warning).
    engine::ui::SpritePtr GetSprite(const std::string& spriteName) const;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
