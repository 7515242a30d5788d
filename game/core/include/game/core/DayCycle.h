#pragma once

#include <string>

namespace game {

class GameData;

/// Fixed limits of the working life.
inline constexpr int kLastDay = 30;
inline constexpr int kSessionQuota = 100;
inline constexpr int kLastSession = 2;

/// The working-day clock for `currentEnergy` minutes used: "HH:MM" from 08:00.
std::string ClockText(int currentEnergy);

/// Whether the day is over after a completed conversation: the minutes are spent or the
/// session's conversations are done.
bool IsDayOver(const GameData& model, int maxEnergyPerDay);

/// Ends the working day: opens the HUD's day report, or starts the next day at once when the
/// HUD has none. Nothing happens without a HUD (the next refused action tries again).
void EndWorkingDay();

/// What the day report's confirm leads to.
enum class DayEndOutcome {
    /// Day 30 reached: the run is over.
    EndOfRun,
    /// The second session is complete.
    AssessmentComplete,
    /// The next day starts.
    NextDay,
};

/// The outcome of confirming the day report in the model's state.
DayEndOutcome DecideDayEnd(const GameData& model);
/// The thank-you text of a final outcome (empty for NextDay).
std::string DayEndMessage(DayEndOutcome outcome);
/// The loading cover shown while the next day starts: 0 after every fifth day, else 1.
int NextDayLoadingScreenIndex(int currentDay);

}  // namespace game
