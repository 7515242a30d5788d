/*
 * Counts progress towards a required amount and latches IsCompleted once the two are equal. With a
 * required amount of zero AddProgress does nothing, while CheckCompleted reports completion at
 * zero progress.
 */
#include "game/core/MissionData.h"

namespace game {

void MissionData::AddProgress(int amount) {
    if (requiredAmount == 0 || progressAmount == requiredAmount) {
        return;
    }
    progressAmount += amount;
    if (progressAmount == requiredAmount && !IsCompleted) {
        IsCompleted = true;
    }
}

bool MissionData::CheckCompleted() {
    if (IsCompleted) {
        return true;
    }
    if (requiredAmount == progressAmount) {
        IsCompleted = true;
        return true;
    }
    return false;
}

}  // namespace game
