// From a tap on a character to the end of its conversation and of the day.
#include <filesystem>

#include "CharacterFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/NPCInteraction.h"
#include "game/hud/ZelUIManager.h"
#include "game/world/NPCPerception.h"

namespace game::testing {
namespace {

// Drives conversations with the same taps a player makes. Converse leaves either a running
// conversation or, with no minutes left, the day report; PlayToTheEnd then carries a running one
// to its end. Both need StartOnMap first, since the characters they act on come with the map.
class InteractionTest : public CharacterTest {
protected:
    static NPCInteraction& Dynamic(NPC* npc) {
        return dynamic_cast<NPCInteraction&>(*npc->Interaction);
    }
    /// Walks up to the character, taps it and confirms.
    void Converse(NPC& npc) {
        PlaceBeside(npc);
        TapCharacter(npc);
        runner.StepSeconds(0.6f);
        // A fatal assertion in a helper returns from the helper only, so the calling test runs on
        // after a failure here.
        ASSERT_TRUE(Shown("InteractionWindow"));
        Tap("interactionConfirm");
        runner.StepSeconds(0.6f);
    }
    /// Plays the running conversation to its end, taking the first choice of every question.
    void PlayToTheEnd() {
        DialogueManager& dialogue = *Manager().DialogueManager;
        dialogue.textDelay = 0;
        // The bound of 400 rounds, three frames each, turns a conversation that never ends into a
        // failure of the assertion below instead of a hang.
        for (int i = 0; i < 400 && dialogue.IsDialogueRunning; ++i) {
            if (Shown("Choice0")) {
                Tap("Choice0");
            } else {
                runner.Tap({640, 200});
            }
            runner.Step(3);
        }
        ASSERT_FALSE(dialogue.IsDialogueRunning);
        // Callers look for the day report right after this, so it gets half a second to appear.
        runner.StepSeconds(0.5f);
    }
};

TEST(LogoCategory, TheFirstLetterOfTheLogoPicksTheCategory) {
    struct Case {
        const char* logo;
        int category;
    };
    // K, L, M and P give 0 to 3; R, X and an empty name give 4. Only the first letter counts:
    // logo_K is 1 for its l, despite the K at its end.
    for (const Case& c : {Case{"K_logo", 0}, Case{"k", 0}, Case{"L_logo", 1}, Case{"l_logo", 1},
                          Case{"M_logo", 2}, Case{"p_logo", 3}, Case{"R_logo", 4},
                          Case{"X_logo", 4}, Case{"logo_K", 1}, Case{"", 4}}) {
        EXPECT_EQ(CategoryOfLogo(c.logo), c.category) << c.logo;
    }
}

TEST_F(InteractionTest, ATapBesideACharacterAsksAndTheConfirmSpendsItsMinutes) {
    StartOnMap();
    NPC* npc = Character("kantor_supervisor_layanan");  // 30 minutes, L_logo
    TapCharacter(*npc);
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Shown("InteractionWindow")) << "too far away";

    PlaceBeside(*npc);
    TapCharacter(*npc);
    runner.StepSeconds(0.6f);
    ASSERT_TRUE(Shown("InteractionWindow"));
    EXPECT_EQ(TextOf("interactionName"), "Ratna Dewi");
    EXPECT_EQ(TextOf("interactionDescription"), "Mulai interaksi?");
    EXPECT_EQ(Manager().DialogueManager->TargetNPCData, npc->Data);
    // An L logo is category 1, hence the second of the player's stats.
    EXPECT_EQ(TextOf("dlgCategoryText"), Model().PlayerStats[1]->DisplayName);
    const int intimacy = npc->Data->Intimacy;
    Tap("interactionConfirm");
    runner.StepSeconds(0.6f);
    // CurrentEnergy counts the minutes used, not those left: it rises from 0 to 30 here.
    EXPECT_EQ(Model().CurrentEnergy, 30);
    EXPECT_EQ(npc->Data->Intimacy, intimacy + npc->Data->IntimacyGain);
    EXPECT_TRUE(Manager().DialogueManager->IsDialogueRunning);
    int played = 0;
    // Summing over the records accepts whichever script was picked, and asks that exactly one be
    // marked already while the conversation is running.
    for (const QuestionStatus& s : npc->Data->scenarioRecord) {
        played += s.QuestionAppeared;
    }
    EXPECT_EQ(played, 1);
}

TEST_F(InteractionTest, ATouchThatBeginsOnTheHudOpensNothing) {
    StartOnMap();
    NPC* npc = Character("kantor_supervisor_layanan");
    PlaceBeside(*npc);
    engine::SceneObject* button = Find("statusButton");
    ASSERT_NE(button, nullptr);
    engine::Vec2 onHud = engine::ui::UiQuery::ScreenRect(*button)->Center();
    runner.Input().TouchDown(7, onHud);
    runner.Step();
    EXPECT_TRUE(npc->Interaction->LockFunction);
    // Called directly while the press on the button is still held and the avatar stands beside the
    // character, which leaves it to the lock to keep the window closed.
    npc->Interaction->ProcessInteraction();
    runner.Input().TouchUp(7, onHud);
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Shown("InteractionWindow"));
}

TEST_F(InteractionTest, ConfirmingWithTheDayUsedUpOpensTheDayReportAndChangesNothing) {
    StartOnMap();
    NPC* npc = Character("kantor_supervisor_layanan");
    // 480 is the whole day's minutes: from here the conversation is refused at the confirm, before
    // minutes, intimacy or scripts are touched.
    Model().CurrentEnergy = 480;
    const int intimacy = npc->Data->Intimacy;
    engine::LogCapture log;
    Converse(*npc);
    EXPECT_TRUE(log.Contains("[NPC Interaction] Not enough time. Replenishing."));
    EXPECT_TRUE(Shown("dayReportPanel"));
    EXPECT_EQ(Model().CurrentEnergy, 480);
    EXPECT_EQ(npc->Data->Intimacy, intimacy);
    for (const QuestionStatus& s : npc->Data->scenarioRecord) {
        EXPECT_EQ(s.QuestionAppeared, 0);
    }
    EXPECT_FALSE(Manager().DialogueManager->IsDialogueRunning);
}

TEST_F(InteractionTest, TheLastUnplayedScriptIsChosenAndAfterItTheCharacterIsDone) {
    StartOnMap();
    NPC* npc = Character("kantor_manajer_operasi");  // three scripts
    // Marking the first and third scripts as played leaves index 1 as the one choice, so the
    // chapter name below is certain.
    npc->Data->scenarioRecord[0].QuestionAppeared = 1;
    npc->Data->scenarioRecord[2].QuestionAppeared = 1;
    engine::LogCapture log;
    Converse(*npc);
    EXPECT_EQ(Manager().DialogueManager->ChapterName(), "hendra_angka_kinerja");
    PlayToTheEnd();
    EXPECT_EQ(npc->Data->scenarioRecord[1].QuestionAppeared, 1);
    EXPECT_EQ(npc->Data->interactionTimes, 1);
    EXPECT_TRUE(npc->Data->HasBeenAskedForToday);
    EXPECT_EQ(Model().AnsweredQuestion, 1);
    EXPECT_FALSE(npc->IsInteractable());
    EXPECT_TRUE(log.Contains("save npc data."));
    EXPECT_TRUE(log.Contains("CUR ANSWRED QUESTION = 1"));
    // The record is in the save model and in the binary save on the device.
    auto saved = Model().NPCDictionary.find("kantor_manajer_operasi");
    ASSERT_NE(saved, Model().NPCDictionary.end());
    EXPECT_EQ(saved->second->interactionTimes, 1);
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(engine::Application::PersistentDataPath()) /
                                "savedata" / "savedata.dat"));
    EXPECT_FALSE(Shown("dayReportPanel")) << "minutes and conversations are left";

    // Done with its scripts: a tap beside it no longer asks.
    Hud().SpecialUIManager->CloseAll();
    // Converse left the avatar beside the character, so the used-up scripts, not distance, are
    // what should keep the window closed.
    TapCharacter(*npc);
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Shown("InteractionWindow"));
}

TEST_F(InteractionTest, TheHundredthConversationEndsTheDayEvenAtTen) {
    StartOnMap();
    // 99 + 1 reaches the limit of 100 while only 90 + 30 = 120 of 480 minutes are used, so the
    // count alone must open the report.
    Model().AnsweredQuestion = 99;
    Model().CurrentEnergy = 90;  // 09:30, and the conversation costs 30
    Converse(*Character("kantor_supervisor_layanan"));
    PlayToTheEnd();
    EXPECT_EQ(Model().AnsweredQuestion, 100);
    EXPECT_EQ(Model().CurrentEnergy, 120);
    EXPECT_TRUE(Shown("dayReportPanel"));
}

TEST_F(InteractionTest, TheDayEndsWhenAConversationUsesTheLastMinutes) {
    StartOnMap();
    // 20 minutes remain and the conversation costs 30, yet it is accepted, unlike one begun at
    // 480. The sum is 460 + 30 = 490; the comparison below would also allow a total capped at 480.
    Model().CurrentEnergy = 460;
    Converse(*Character("kantor_supervisor_layanan"));
    PlayToTheEnd();
    EXPECT_GE(Model().CurrentEnergy, 480);
    EXPECT_TRUE(Shown("dayReportPanel"));
}

TEST_F(InteractionTest, TheReceptionistOpensTheVisionAndMissionOnlyWhenThePlayerIsNearby) {
    StartOnMap(false);
    NPC* receptionist = Character("kantor_resepsionis");
    // Far from her: her sensor has not noticed the avatar, and the tap does nothing.
    EXPECT_FALSE(receptionist->Perception->isPlayerNearby);
    // Calls the handler itself, past any hit test on screen, so the sensor decides. The temporary
    // event data lives until the end of the full expression, which covers the call.
    Dynamic(receptionist).OnPointerUp(*std::make_unique<engine::ui::PointerEventData>());
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Model().hasTalkToReceptionist);
    EXPECT_FALSE(Shown("visionPanel"));

    PlaceBeside(*receptionist);
    TapCharacter(*receptionist);
    runner.StepSeconds(0.6f);
    EXPECT_TRUE(Model().hasTalkToReceptionist);
    EXPECT_TRUE(Shown("visionPanel"));
    EXPECT_FALSE(Shown("InteractionWindow"));
}

TEST_F(InteractionTest, TheReceptionistNoticesThePlayerOnlyWhileThePlayerStandsByHer) {
    StartOnMap(false);
    struct Step {
        const char* what;
        bool beside;  // the avatar is put beside her before the map changes, if any
        const char* trip;
        bool nearby;
    };
    // The rows run in order in one world. In the third the avatar stands beside her and then
    // leaves the map: the notice taken before the trip must not survive the return.
    for (const Step& s : {Step{"the map loaded, the avatar at its spawn point", false, "", false},
                          Step{"beside her", true, "", true},
                          Step{"beside her, to the docks and back", true, "Map-Docks1", false}}) {
        if (s.beside) {
            PlaceBeside(*Character("kantor_resepsionis"));
        }
        if (*s.trip) {
            GoToMap(s.trip);
            GoToMap("Map-Office");
        }
        runner.Step(3);
        // Looked up again in each round, because a trip replaces the map's characters and an
        // earlier pointer would belong to the map left behind.
        NPC* receptionist = Character("kantor_resepsionis");
        ASSERT_NE(receptionist, nullptr);
        EXPECT_EQ(receptionist->Perception->isPlayerNearby, s.nearby) << s.what;
    }
    // Back from the trip, far from her: a tap on her does nothing.
    NPC* receptionist = Character("kantor_resepsionis");
    TapCharacter(*receptionist);
    runner.StepSeconds(0.6f);
    EXPECT_FALSE(Model().hasTalkToReceptionist);
    EXPECT_FALSE(Shown("visionPanel"));
}

TEST_F(InteractionTest, AMinigameCharacterSpendsItsMinutesAndOpensItsMinigame) {
    StartOnMap();
    NPC* npc = Character("kantor_perencana_sandar");
    PlaceBeside(*npc);
    TapCharacter(*npc);
    runner.StepSeconds(0.6f);
    ASSERT_TRUE(Shown("InteractionWindow"));
    EXPECT_EQ(TextOf("interactionDescription"), npc->Data->Description);
    const std::string minutes = npc->Data->EnergyUsage;  // the map goes with the minigame
    Tap("interactionConfirm");
    auto opened =
        runner.StepUntil([this] { return Manager().CheckIsSceneLoaded("Minigame_ZEL_1"); }, 600);
    EXPECT_TRUE(opened) << opened.Message();
    // EnergyUsage is text, so the minutes are compared as text; the day began at 0, which makes
    // the total equal to this one cost.
    EXPECT_EQ(std::to_string(Model().CurrentEnergy), minutes);
}

}  // namespace
}  // namespace game::testing
