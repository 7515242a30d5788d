/*
 * Holds the rules of a working day: its clock, when it is over, how it ends and the text shown
 * then. The functions that take a GameData only read it; EndWorkingDay alone acts on the running
 * game.
 */
#include "game/core/DayCycle.h"

#include <cstdio>

#include "game/core/BaseUIManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"

namespace game {

std::string ClockText(int currentEnergy) {
    char text[16];
    // Energy 0 reads 08:00, and 125 gives 125 / 60 + 8 = 10 and 125 % 60 = 5, so 10:05.
    std::snprintf(text, sizeof text, "%02d:%02d", currentEnergy / 60 + 8, currentEnergy % 60);
    return text;
}

bool IsDayOver(const GameData& model, int maxEnergyPerDay) {
    return model.CurrentEnergy >= maxEnergyPerDay || model.AnsweredQuestion >= kSessionQuota;
}

void EndWorkingDay() {
    GameManager& manager = GameManager::Instance();
    BaseUIManager* hud = manager.UIManager.Get();
    // If the HUD opens its day report, the energy is not reset here.
    if (!hud || hud->OpenDayReport()) {
        return;
    }
    if (ProgressManager* progress = manager.ProgressManager.Get()) {
        progress->ResetEnergy();
    }
}

DayEndOutcome DecideDayEnd(const GameData& model) {
    // Tested first, so on the last day the run ends even when the assessment is complete as well.
    if (model.CurrentDay >= kLastDay) {
        return DayEndOutcome::EndOfRun;
    }
    if (model.SessionId == kLastSession && model.AnsweredQuestion >= kSessionQuota) {
        return DayEndOutcome::AssessmentComplete;
    }
    return DayEndOutcome::NextDay;
}

std::string DayEndMessage(DayEndOutcome outcome) {
    switch (outcome) {
        case DayEndOutcome::EndOfRun:
            return "Anda telah sampai pada hari ke 30. \n Terimakasih telah bermain.";
        case DayEndOutcome::AssessmentComplete:
            return "Permainan telah selesai. \n Terimakasih telah bermain.";
        case DayEndOutcome::NextDay:
            break;
    }
    return "";
}

int NextDayLoadingScreenIndex(int currentDay) {
    // Days 5, 10 and 15 give 0, day 7 gives 1.
    return currentDay % 5 == 0 ? 0 : 1;
}

}  // namespace game
