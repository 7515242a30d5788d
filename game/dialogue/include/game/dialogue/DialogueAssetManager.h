#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// An index of portrait sprites by name. The runner's portraits come from the asset
/// registry; this index serves callers that keep their own list.
class DialogueAssetManager : public engine::Component {
public:
    /// Designer list of portrait sprites.
    std::vector<engine::ui::SpritePtr> characterSprites;
    /// The sprites by name, built when the component first becomes active.
    std::map<std::string, engine::ui::SpritePtr> characterSpriteDict;

    /// The sprite with that name, or nullptr.
    engine::ui::SpritePtr GetTexture(const std::string& key) const;

    /// The designer fields content files set.
    static void Describe(engine::FieldList<DialogueAssetManager>& fields);

protected:
    void Start() override;
};

}  // namespace game
