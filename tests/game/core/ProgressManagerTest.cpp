/*
 * Checks what ProgressManager does to the shared model: points and coins arrive as text, are
 * parsed and added, and characters are stored by id as copies of their progress fields. The
 * fixture creates the manager and a recording HUD, runs a frame so that both are known to
 * GameManager, and fills five stats. Registering and updating lead into each other, a known id
 * turning the first into the second and an unknown id the reverse, so the tests read the log to
 * see which way a call went.
 */
#include "CoreTestSupport.h"
#include "game/core/ProgressManager.h"

namespace game {
namespace {

using testing::RecordingHud;

class Progress : public testing::CoreTest {
protected:
    Progress()
        : progress(engine::SceneObject::Create("Progress").AddComponent<ProgressManager>()),
          hud(engine::SceneObject::Create("Hud").AddComponent<RecordingHud>()) {
        Step();
        StatsData preset{"Values", {{"K", "K"}, {"L", "L"}, {"M", "M"}, {"P", "P"}, {"R", "R"}}};
        Model().CheckStatsPreset(&preset);
    }
    // The category is a position in the preset above: 0 is K and 2 is M.
    int Score(int category) { return Model().PlayerStats[category]->Value; }

    ProgressManager& progress;
    RecordingHud& hud;
};

TEST_F(Progress, RegistersWithTheGameManager) {
    EXPECT_EQ(GameManager::Instance().ProgressManager.Get(), &progress);
    EXPECT_EQ(GameManager::Instance().UIManager.Get(), &hud);
}

TEST_F(Progress, PointsGoToTheCategoryOfTheUpperCaseKeyAndNeverBelowZero) {
    struct Case {
        const char* key;
        const char* value;
        int startK, startM;
        int endK, endM;
    };
    // A total never drops below zero, so 12 - 20 gives 0, and it stops at the largest int, so 5 +
    // 2147483647 does not wrap. Blanks and a plus sign are accepted: 1 + 7 = 8. Text that is no
    // number, or a number too large for an int, adds nothing, and the unknown key X leaves both
    // scores at 1.
    const Case cases[] = {
        {"k", "5", 0, 0, 5, 0},
        {"K", "-20", 12, 0, 0, 0},
        {"K", "abc", 3, 0, 3, 0},
        {"m", " +7 ", 0, 1, 0, 8},
        {"X", "9", 1, 1, 1, 1},
        {"K", "99999999999", 4, 0, 4, 0},
        {"K", "2147483647", 5, 0, 2147483647, 0},
    };
    for (const Case& c : cases) {
        Model().PlayerStats[0]->Value = c.startK;
        Model().PlayerStats[2]->Value = c.startM;
        int refreshes = hud.refreshes;
        progress.AddPoints(c.key, c.value);
        EXPECT_EQ(Score(0), c.endK) << c.key << " " << c.value;
        EXPECT_EQ(Score(2), c.endM) << c.key << " " << c.value;
        EXPECT_EQ(hud.refreshes, refreshes + 1) << "the HUD follows every call";
    }
}

TEST_F(Progress, OnlyTheFirstCategoryOfANameGetsThePoints) {
    // The second K lands at index 5, behind the five stats of the fixture.
    Model().PlayerStats.push_back(std::make_shared<CustomStatsWithValue>("K", "again"));
    progress.AddPoints("K", "4");
    EXPECT_EQ(Score(0), 4);
    EXPECT_EQ(Model().PlayerStats[5]->Value, 0);
}

TEST_F(Progress, CoinsMayGoNegativeAndCountTowardsTheDaysGain) {
    Model().Coins = 30;
    Model().CoinObtained = 10;
    // Unlike points, coins have no lower limit, and the day's gain moves by the same signed
    // amount: 30 - 50 = -20 and 10 - 50 = -40.
    progress.AddCoins("-50");
    EXPECT_EQ(Model().Coins, -20);
    EXPECT_EQ(Model().CoinObtained, -40);
    progress.AddCoins("lima");
    EXPECT_EQ(Model().Coins, -20);
    // Two calls, two refreshes: the unreadable amount changed no coins but still refreshed the
    // HUD.
    EXPECT_EQ(hud.refreshes, 2);
}

// Sets the fields that are copied and also some that are not, such as gender, speed and available
// days, to values of their own. A field copied by mistake then differs from the default expected
// in the stored record.
NPCData Character(const std::string& id) {
    NPCData npc;
    npc.ID = id;
    npc.Name = "Sari";
    npc.Description = "Resepsionis";
    npc.ImageName = "avatar_sari";
    npc.Intimacy = 3;
    npc.IntimacyGain = 2;
    npc.StoryStatus = 1;
    npc.ScenarioName = "Intro";
    npc.TemplateID = 4;
    npc.EnergyUsage = "20";
    npc.interactionTimes = 1;
    npc.HasBeenAskedForToday = true;
    npc.scenarioRecord = {{2, 3}, {1, 3}};
    npc.Gender = "female";
    npc.MovementSpeed = 2.5f;
    npc.AvailableDays = 5;
    npc.IsProspecting = true;
    return npc;
}

TEST_F(Progress, RegisteringStoresACopyOfTheProgressFields) {
    NPCData live = Character("sari");
    engine::LogCapture log;
    progress.RegisterNPC(live);
    EXPECT_TRUE(log.Contains("Registering NPC: sari | Sari"));
    std::shared_ptr<NPCData> stored = progress.GetNPCData("sari");
    ASSERT_TRUE(stored);
    // GetNPCData hands out the very object in the model's list, so a change made through the
    // returned pointer changes the model.
    EXPECT_EQ(Model().UnlockedNPCList.back(), stored);

    NPCData expected;
    expected.ID = "sari";
    expected.Name = "Sari";
    expected.Description = "Resepsionis";
    expected.ImageName = "avatar_sari";
    expected.Intimacy = 3;
    expected.IntimacyGain = 2;
    expected.StoryStatus = 1;
    expected.ScenarioName = "Intro";
    expected.TemplateID = 4;
    expected.EnergyUsage = "20";
    expected.interactionTimes = 1;
    expected.HasBeenAskedForToday = true;
    expected.scenarioRecord = {{2, 0}, {1, 0}};  // what was answered correctly is not copied
    EXPECT_EQ(*stored, expected) << "the other fields keep their defaults";

    live.Intimacy = 40;
    EXPECT_EQ(stored->Intimacy, 3) << "a copy: the live record reaches it only through UpdateNPC";
}

TEST_F(Progress, UpdatingCopiesProgressButKeepsIdentity) {
    progress.RegisterNPC(Character("sari"));
    NPCData changed = Character("sari");
    changed.Name = "Renamed";
    changed.Description = "Other";
    changed.ImageName = "other";
    changed.IntimacyGain = 9;
    changed.Intimacy = 8;
    changed.StoryStatus = 2;
    changed.TemplateID = 1;
    changed.ScenarioName = "Second";
    changed.EnergyUsage = "35";
    changed.interactionTimes = 2;
    changed.HasBeenAskedForToday = false;
    changed.scenarioRecord = {{3, 1}, {1, 1}, {1, 1}};
    engine::LogCapture log;
    progress.RegisterNPC(changed);  // a known id updates
    // The log shows the name of the incoming record, although the stored record keeps its old one.
    EXPECT_TRUE(log.Contains("Updating NPC: sari | Renamed"));
    EXPECT_EQ(Model().UnlockedNPCList.size(), 1u);
    const NPCData& stored = *progress.GetNPCData("sari");
    EXPECT_EQ(stored.Name, "Sari");
    EXPECT_EQ(stored.Description, "Resepsionis");
    EXPECT_EQ(stored.ImageName, "avatar_sari");
    // The gain is fixed at registration, like the name, description and image: 9 was passed in and
    // 2 stays.
    EXPECT_EQ(stored.IntimacyGain, 2);
    EXPECT_EQ(stored.Intimacy, 8);
    EXPECT_EQ(stored.StoryStatus, 2);
    EXPECT_EQ(stored.TemplateID, 1);
    EXPECT_EQ(stored.ScenarioName, "Second");
    EXPECT_EQ(stored.EnergyUsage, "35");
    EXPECT_EQ(stored.interactionTimes, 2);
    EXPECT_FALSE(stored.HasBeenAskedForToday);
    // The question list is replaced as a whole, so two entries become three, and the second number
    // of each entry is stored as 0 whatever the incoming record held.
    EXPECT_EQ(stored.scenarioRecord, (std::vector<QuestionStatus>{{3, 0}, {1, 0}, {1, 0}}));
}

TEST_F(Progress, UpdatingAnUnknownRecordRegistersIt) {
    engine::LogCapture log;
    progress.UpdateNPC(Character("budi"));
    ASSERT_EQ(log.Entries().size(), 2u);
    // The order shows the path: the update logs first, finds no record of that id and hands over
    // to registration. The size check above rules out further messages.
    EXPECT_EQ(log.Entries()[0].text, "Updating NPC: budi | Sari");
    EXPECT_EQ(log.Entries()[1].text, "Registering NPC: budi | Sari");
    EXPECT_TRUE(progress.GetNPCData("budi"));
}

TEST_F(Progress, RecordsWithoutIdAreNeverStored) {
    engine::LogCapture log;
    progress.RegisterNPC(Character(""));
    progress.UpdateNPC(Character(""));
    EXPECT_TRUE(Model().UnlockedNPCList.empty());
    EXPECT_TRUE(log.Contains("Unable to register NPC:  | Sari | NPC does not have ID."));
    EXPECT_TRUE(log.Contains("Unable to update NPC:  | Sari | NPC does not have ID."));
    // An empty id and an unknown one both give a null pointer, with different messages, so a
    // caller has to test the result before using it.
    EXPECT_FALSE(progress.GetNPCData(""));
    EXPECT_TRUE(log.Contains("Unable to get NPC with id:  NPC does not have ID."));
    EXPECT_FALSE(progress.GetNPCData("nobody"));
    EXPECT_TRUE(log.Contains("NPC Data with id nobodynot found."));
}

TEST_F(Progress, TheDialogueProgressSwitchIsStored) {
    progress.SaveDialogueProgress();
    // The switch is kept in the preferences as the text "true", not as a boolean.
    EXPECT_EQ(engine::Prefs::GetString("DialogueSaveEnabled"), "true");
}

}  // namespace
}  // namespace game
