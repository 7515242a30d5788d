#pragma once

#include <string>
#include <vector>

namespace game {

/// How often one dialogue script of a character has been played.
struct QuestionStatus {
    /// Times this script has been played.
    int QuestionAppeared = 0;
    /// Carried and saved; nothing sets it above 0.
    int QuestionCorrect = 0;

    /// Sets both counters to 0.
    void reset();

    /// The fields in save order: the keys of the JSON form, the positions of the binary one.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("QuestionAppeared", self.QuestionAppeared);
        visit("QuestionCorrect", self.QuestionCorrect);
    }
    bool operator==(const QuestionStatus&) const = default;
};

/// The record of one character: identity, texts, the player's progress with it and scheduling
/// values that are carried and saved. Its field order is the order of the save file's keys.
struct NPCData {
    /// Per-map availability; carried and saved.
    struct TownAvailability {
        std::string mapSceneName;
        /// Day mask, one bit for each of days 1 to 7.
        int Days = 127;
        int MinBusyEnergy = 0;
        int MaxBusyEnergy = 0;

        /// The fields in save order.
        template <class Self, class Visit>
        static void Fields(Self& self, Visit&& visit) {
            visit("mapSceneName", self.mapSceneName);
            visit("Days", self.Days);
            visit("MinBusyEnergy", self.MinBusyEnergy);
            visit("MaxBusyEnergy", self.MaxBusyEnergy);
        }
        bool operator==(const TownAvailability&) const = default;
    };

    /// A pending appointment with the player; no record field holds one.
    struct AppointmentData {
        bool HasAppointment = false;
        int AppointmentDate = 0;
        bool AppointmentMissed = false;

        /// Books an appointment for `date`.
        void Set(int date);
        /// Clears the appointment.
        void Complete();
        /// Marks a pending appointment missed once its date lies before the save model's
        /// current day.
        void Check();
    };

    /// Unique key of a named character; empty for passers-by.
    std::string ID;
    std::string Name;
    std::string Description;
    int Intimacy = 0;
    /// What AddIntimacy() adds.
    int IntimacyGain = 0;
    /// Dialogue script chosen for a passer-by.
    std::string ScenarioName;
    int StoryStatus = 0;
    /// Minute cost of talking to the character, as decimal text.
    std::string EnergyUsage;
    /// Completed conversations.
    int interactionTimes = 0;
    /// Portrait sprite name.
    std::string ImageName;
    /// For passers-by, the template (and pool bucket) index.
    int TemplateID = 0;
    bool HasBeenAskedForToday = false;
    /// One entry per dialogue script of the character.
    std::vector<QuestionStatus> scenarioRecord;
    bool FirstAssistUsed = false;
    bool SecondAssistUsed = false;
    bool ThirdAssistUsed = false;
    /// "male" (any letter case) or another value.
    std::string Gender;
    /// Walking speed of a passer-by's navigation agent.
    float MovementSpeed = 0;
    std::string PreferredApparelId;
    std::string PreferredVehicleId;
    /// Day mask, one bit for each of days 1 to 7.
    int AvailableDays = 127;
    int LastInteractionDate = 0;
    std::vector<TownAvailability> AvailableDaysPerMap;
    int MinStamina = 0;
    int MaxStamina = 0;
    int MinIntimacy = 0;
    bool HasFailedFirstAttemptOnChapter = false;
    /// Set by a dialogue tag.
    bool IsProspecting = false;

    /// Intimacy += IntimacyGain.
    void AddIntimacy();
    /// Intimacy += value.
    void AddIntimacy(int value);
    /// Clears the three assist flags.
    void ResetAssist();

    /// The fields in save order: the keys of the JSON form, the positions of the binary one.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("ID", self.ID);
        visit("Name", self.Name);
        visit("Description", self.Description);
        visit("Intimacy", self.Intimacy);
        visit("IntimacyGain", self.IntimacyGain);
        visit("ScenarioName", self.ScenarioName);
        visit("StoryStatus", self.StoryStatus);
        visit("EnergyUsage", self.EnergyUsage);
        visit("interactionTimes", self.interactionTimes);
        visit("ImageName", self.ImageName);
        visit("TemplateID", self.TemplateID);
        visit("HasBeenAskedForToday", self.HasBeenAskedForToday);
        visit("scenarioRecord", self.scenarioRecord);
        visit("FirstAssistUsed", self.FirstAssistUsed);
        visit("SecondAssistUsed", self.SecondAssistUsed);
        visit("ThirdAssistUsed", self.ThirdAssistUsed);
        visit("Gender", self.Gender);
        visit("MovementSpeed", self.MovementSpeed);
        visit("PreferredApparelId", self.PreferredApparelId);
        visit("PreferredVehicleId", self.PreferredVehicleId);
        visit("AvailableDays", self.AvailableDays);
        visit("LastInteractionDate", self.LastInteractionDate);
        visit("AvailableDaysPerMap", self.AvailableDaysPerMap);
        visit("MinStamina", self.MinStamina);
        visit("MaxStamina", self.MaxStamina);
        visit("MinIntimacy", self.MinIntimacy);
        visit("HasFailedFirstAttemptOnChapter", self.HasFailedFirstAttemptOnChapter);
        visit("IsProspecting", self.IsProspecting);
    }
    bool operator==(const NPCData&) const = default;
};

}  // namespace game
