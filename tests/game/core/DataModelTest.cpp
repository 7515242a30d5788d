/*
 * Pins the rules of the in-memory game model and of the character and mission records it works
 * with: the JSON text they are written as, the lookups built over the lists, and the conditions
 * under which a value may change. The tests share the one model behind Model(), set its fields
 * directly, call a method and read the fields back. Where the text of a new game is checked, a
 * frame has to run first, because the model finishes its own setup there. Expected texts come from
 * fixture files, so a renamed or moved key fails here.
 */
#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "game/core/MissionData.h"
#include "game/core/NPCData.h"

namespace game {
namespace {

using testing::CoreTest;
using testing::ReadFixture;

class DataModel : public CoreTest {};

TEST_F(DataModel, AFreshModelWritesTheCommittedRecordKeyForKey) {
    GameData& model = Model();
    EXPECT_EQ(model.CurrentDay, 0) << "the day is set on the first frame";
    Step();
    // The capture opens after the step, so the expected line can only come from GetJsonSaveData,
    // which logs the record; it begins with day 1, the value the first frame set.
    engine::LogCapture log;
    EXPECT_EQ(model.GetJsonSaveData(), ReadFixture("fresh_save.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "JSON SAVE DATA: {\"CurrentDay\":1,"));
}

TEST_F(DataModel, ANewCharacterRecordWritesItsKeysInRecordOrder) {
    Step();
    Model().UnlockedNPCList.push_back(std::make_shared<NPCData>());
    // The ordered variant keeps keys as they stand in the text. Plain nlohmann::json would sort
    // them, and a changed record order would go unnoticed.
    auto json = nlohmann::ordered_json::parse(Model().GetJsonSaveData());
    EXPECT_EQ(json["UnlockedNPCList"][0].dump(), ReadFixture("new_npc_record.json"));
}

TEST_F(DataModel, OnlyAnEmptyOrMaleGenderCountsAsMale) {
    // Case is ignored for both the word and the single letter, and an unknown word counts as not
    // male.
    const std::pair<const char*, bool> cases[] = {
        {"", true},     {"male", true},    {"MALE", true}, {"m", true},     {"M", true},
        {"Male", true}, {"female", false}, {"F", false},   {"laki", false},
    };
    for (auto [gender, male] : cases) {
        Model().Gender = gender;
        EXPECT_EQ(Model().IsPlayerMale(), male) << "gender '" << gender << "'";
    }
}

TEST_F(DataModel, TheStatsPresetFillsOnlyAnEmptyModel) {
    StatsData preset{"Values",
                     {{"K", "Kolaboratif"},
                      {"L", "Loyal"},
                      {"M", "Melayani"},
                      {"P", "Profesional"},
                      {"R", "Responsif"}}};
    GameData& model = Model();
    model.CheckStatsPreset(&preset);
    ASSERT_EQ(model.PlayerStats.size(), 5u);
    EXPECT_EQ(model.PlayerStats[3]->Name, "P");
    EXPECT_EQ(model.PlayerStats[3]->DisplayName, "Profesional");
    EXPECT_EQ(model.PlayerStats[3]->Value, 0);
    // Pointers are compared: the dictionary shares its entries with the list, so a value changed
    // through one is seen through the other.
    EXPECT_EQ(model.PlayerStatsDictionary.at("R"), model.PlayerStats[4]);

    // The 12 exposes a second fill, which would either grow the list to ten or put the value back
    // to 0.
    model.PlayerStats[0]->Value = 12;
    model.CheckStatsPreset(&preset);
    EXPECT_EQ(model.PlayerStats.size(), 5u) << "a model with stats gets nothing added";
    EXPECT_EQ(model.PlayerStats[0]->Value, 12);
    EXPECT_TRUE(model.statsDictionaryReady);
}

TEST_F(DataModel, TheIndexPointsAtTheFirstRecordOfAnIdAndSurvivesAnEmptyList) {
    GameData& model = Model();
    auto first = std::make_shared<NPCData>();
    first->ID = "receptionist";
    first->Name = "First";
    // The copy has the same id but is an object of its own, so the pointer comparison below tells
    // which of the two was indexed.
    auto second = std::make_shared<NPCData>(*first);
    second->Name = "Second";
    model.UnlockedNPCList = {first, second};
    engine::LogCapture log;
    model.RefreshDictionaries();
    EXPECT_EQ(model.NPCDictionary.at("receptionist"), first);
    EXPECT_TRUE(log.Contains("NPC Dictionary Count: 1"));
    EXPECT_TRUE(model.CheckNPCUnlocked("receptionist"));
    EXPECT_FALSE(model.CheckNPCUnlocked("Receptionist")) << "ids compare exactly";

    model.UnlockedNPCList.clear();
    model.RefreshDictionaries();
    EXPECT_EQ(model.NPCDictionary.size(), 1u) << "an empty list leaves its index as it was";
}

TEST_F(DataModel, AMissionCompletesOnlyWhenItsProgressLandsExactlyOnTheGoal) {
    struct Case {
        int required, progress, add;
        int progressAfter;
        bool completed;
    };
    const Case cases[] = {
        {5, 3, 3, 6, false},  // passes the goal: never completes
        {5, 3, 2, 5, true},
        {5, 5, 1, 5, true},  // at the goal: nothing more is added
        {0, 0, 4, 0, true},  // no goal: nothing is added
    };
    for (const Case& c : cases) {
        MissionData mission;
        mission.requiredAmount = c.required;
        mission.progressAmount = c.progress;
        // In the 0/0 row the flag starts out false, so the completion expected there has to be
        // worked out by the mission's own methods.
        mission.IsCompleted = c.progress == c.required && c.required != 0;
        mission.AddProgress(c.add);
        EXPECT_EQ(mission.progressAmount, c.progressAfter);
        EXPECT_EQ(mission.CheckCompleted(), c.completed)
            << c.progress << "/" << c.required << " + " << c.add;
    }
}

TEST_F(DataModel, CharacterRecordOperations) {
    NPCData npc;
    EXPECT_EQ(npc.AvailableDays, 127);
    npc.Intimacy = 4;
    npc.AddIntimacy();
    EXPECT_EQ(npc.Intimacy, 4) << "a gain of 0 adds nothing";
    // Without an argument the stored gain is added, with one only the argument: 4 + 3 = 7, then 7
    // - 2 = 5.
    npc.IntimacyGain = 3;
    npc.AddIntimacy();
    npc.AddIntimacy(-2);
    EXPECT_EQ(npc.Intimacy, 5);
    npc.FirstAssistUsed = npc.SecondAssistUsed = npc.ThirdAssistUsed = true;
    npc.ResetAssist();
    EXPECT_FALSE(npc.FirstAssistUsed || npc.SecondAssistUsed || npc.ThirdAssistUsed);

    Model().CurrentDay = 5;
    // Check compares with the model's current day, and an appointment is missed only once its date
    // has passed: on day 5 one dated 5 still stands.
    const std::pair<int, bool> appointments[] = {{4, true}, {5, false}, {6, false}};
    for (auto [date, missed] : appointments) {
        NPCData::AppointmentData appointment;
        appointment.Set(date);
        appointment.Check();
        EXPECT_EQ(appointment.AppointmentMissed, missed) << "dated " << date << " on day 5";
        appointment.Complete();
        EXPECT_FALSE(appointment.HasAppointment || appointment.AppointmentMissed);
        EXPECT_EQ(appointment.AppointmentDate, 0);
    }
    NPCData::AppointmentData none;
    none.AppointmentDate = 1;
    none.Check();
    EXPECT_FALSE(none.AppointmentMissed) << "only a booked appointment can be missed";
}

TEST_F(DataModel, TheModelIsOneObjectThatSurvivesSceneLoadsAndRefusesDuplicates) {
    GameData& model = Model();
    EXPECT_EQ(&Model(), &model);
    EXPECT_EQ(model.Owner().Name(), "GameData");
    // Held through a Ref rather than a C++ reference, because the component is gone after the step
    // and only a Ref can be asked about that.
    engine::Ref<GameData> duplicate(&engine::SceneObject::Create("Other").AddComponent<GameData>());
    auto scenes = std::make_unique<engine::CodeSceneSource>();
    scenes->Add("Splash", [](engine::Scene&) {});
    world.Scenes().AddSource(std::move(scenes));
    world.Scenes().LoadSceneAsync("Splash");
    Step();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(&Model(), &model);
    EXPECT_EQ(world.FindObjectsOfType<GameData>().size(), 1u);
}

}  // namespace
}  // namespace game
