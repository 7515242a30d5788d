#pragma once

namespace game {

/// Counts real seconds of play into the save model's PlayDuration, one whole unit at a time;
/// the excess of a frame over the unit is dropped.
class PlayTimeCounter {
public:
    /// Seconds accumulated towards the next unit.
    float timer = 0;
    /// Length of one counted unit, in seconds.
    float updateRateInSecond = 1;

    /// Adds this frame's real time while the save model's StartTimeRecord is set; called
    /// once per frame by the game manager.
    void UpdateTimer();
};

}  // namespace game
