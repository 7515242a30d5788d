#pragma once

#include <string>

namespace game {

/// The score at which a value category counts as 100%, by category index (indices from 4 up
/// use category 4's).
int CategoryMaximum(int categoryIndex);
/// A category's score as a percentage of its maximum; not capped at 100.
float CategoryPercentage(int categoryIndex, int score);
/// A percentage as the HUD writes it: one decimal place with the Indonesian decimal comma,
/// then "% " ("20,0% "), whatever the machine's locale.
std::string PercentText(float percentage);

}  // namespace game
