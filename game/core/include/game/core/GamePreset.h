#pragma once

#include <string>

namespace game {

/// The designer's game preset. Only the last three fields are read, by the game start.
struct GamePreset {
    /// The asset's name (its file name); not a field of the file.
    std::string name;
    std::string GameName;
    std::string UISceneName;
    std::string StartingMapSceneName;
    std::string StartingScenario;
    bool UseDayLimit = false;
    int MaximumDayLimit = 0;
    bool EnableNewGamePlus = false;

    /// The fields as a preset file names them.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("GameName", self.GameName);
        visit("UISceneName", self.UISceneName);
        visit("StartingMapSceneName", self.StartingMapSceneName);
        visit("StartingScenario", self.StartingScenario);
        visit("UseDayLimit", self.UseDayLimit);
        visit("MaximumDayLimit", self.MaximumDayLimit);
        visit("EnableNewGamePlus", self.EnableNewGamePlus);
    }
};

}  // namespace game
