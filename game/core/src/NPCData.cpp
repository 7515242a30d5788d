/*
 * Changes the per-character state: question counters, intimacy, used assists and a single
 * appointment. An appointment is opened by Set, marked as missed by Check and cleared by Complete.
 */
#include "game/core/NPCData.h"

#include "game/core/GameData.h"

namespace game {

void QuestionStatus::reset() {
    QuestionAppeared = 0;
    QuestionCorrect = 0;
}

void NPCData::AddIntimacy() {
    Intimacy += IntimacyGain;
}

void NPCData::AddIntimacy(int value) {
    Intimacy += value;
}

void NPCData::ResetAssist() {
    FirstAssistUsed = false;
    SecondAssistUsed = false;
    ThirdAssistUsed = false;
}

void NPCData::AppointmentData::Set(int date) {
    AppointmentDate = date;
    HasAppointment = true;
    AppointmentMissed = false;
}

void NPCData::AppointmentData::Complete() {
    HasAppointment = false;
    AppointmentDate = 0;
    AppointmentMissed = false;
}

void NPCData::AppointmentData::Check() {
    if (!HasAppointment || AppointmentMissed) {
        return;
    }
    // The appointed day itself still counts as on time: a date of 5 is missed from day 6 on.
    if (AppointmentDate < GameData::Instance().CurrentDay) {
        AppointmentMissed = true;
    }
}

}  // namespace game
