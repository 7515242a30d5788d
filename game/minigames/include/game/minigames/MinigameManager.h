#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

/// Opens minigames in place of the map and brings the map back afterwards. One for the whole
/// game, in the main scene; it registers with the game manager when it first becomes active.
class MinigameManager : public engine::Component {
public:
    /// One minigame of the table: the ID characters name and the scene it lives in.
    struct Configuration {
        std::string ID;
        /// Display name; nothing reads it.
        std::string Name;
        std::string SceneName;

        static void Describe(engine::FieldList<Configuration>& fields);
    };

    /// Designer field: Configs.
    static void Describe(engine::FieldList<MinigameManager>& fields);

    /// The minigame table, set by designers.
    std::vector<Configuration> Configs;
    /// Configs by ID, built when the manager first becomes active.
    std::map<std::string, Configuration> MinigameConfigDict;
    /// Scene name of the map to return to.
    std::string LastLoadedMap;

    /// Opens the minigame `minigameID` in place of the current map and hides the HUD; an ID
    /// with no entry does nothing. The caller has charged the minutes already.
    void LoadMinigame(const std::string& minigameID);
    /// Loads the map that was showing before and shows the HUD with the new coin total.
    void ExitMinigame();
    /// LoadMinigame("Minigame_ZEL_1"), a hook for a designer-bound button.
    void TestAgain();

protected:
    void Start() override;
};

}  // namespace game
