#pragma once

#include <string>
#include <vector>

#include "engine/content/Assets.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// A passer-by's look; designer content nothing reads.
struct NPCAppearanceData {
    bool Male = false;
    std::string ImageName;
    int ModelIndex = 0;
    static void Describe(engine::FieldList<NPCAppearanceData>& fields);
};

/// A set of generic scripts for passers-by.
struct NPCScenarioPack {
    std::string Category;
    std::vector<std::string> ScriptFileNames;
    static void Describe(engine::FieldList<NPCScenarioPack>& fields);
};

/// What a map's passer-by spawner draws from: names and descriptions per gender, the
/// templates, walking speeds and the generic scripts (only the first pack is used).
struct NPCContentList {
    std::vector<std::string> NameListM;
    std::vector<std::string> DescriptionListM;
    std::vector<std::string> NameListF;
    std::vector<std::string> DescriptionListF;
    /// Each makes an object with an NPC, NPCBehaviours and AppearanceSelector.
    std::vector<engine::Asset<engine::SceneTemplate>> NpcTemplate;
    /// Metres per second; 0.1 to 4.
    float SlowSpeed = 1.5f;
    /// Metres per second; 4.1 to 6.
    float FastSpeed = 4.5f;
    std::vector<NPCAppearanceData> AppearancePresets;
    std::vector<NPCScenarioPack> ScenarioPacks;

    /// A name and a description of that gender, drawn independently; an empty list gives an
    /// empty text.
    std::vector<std::string> GetNpcContent(bool isMale) const;
    float GetMovementSpeed(bool isSlow) const { return isSlow ? SlowSpeed : FastSpeed; }
    const std::vector<engine::Asset<engine::SceneTemplate>>& GetNpcTemplate() const {
        return NpcTemplate;
    }

    static void Describe(engine::FieldList<NPCContentList>& fields);
};

}  // namespace game
