/*
 * Plays compiled ink scripts through the DialogueManager of a started headless game and checks
 * what the player would see: bound names, typewriter states, choices, the end of the conversation
 * and the rewards. Most tests start a script with the fixture's Start or with StartChapter, step
 * the runner, then read the panel's texts, the model and a LogCapture. The fixture sets textDelay
 * to 0 so that a line is complete after its first frame; the typewriter tests raise it again
 * before they start a script. OnDialogueCompleted is the hook by which tests count endings, so it
 * has to be set before the script can finish.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "DialogueFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/dialogue/DialogueStarter.h"

namespace game {
namespace {

using testing::DialogueTest;

TEST_F(DialogueTest, BindsThePlayersAndTheCharactersDetails) {
    struct Case {
        const char* playerName;
        const char* gender;
        std::shared_ptr<NPCData> target;
        const char* line;
        const char* log;
    };
    auto male = Character("MALE");
    male->Intimacy = 4;
    // A record with no ID counts as no character: although this one has a gender and a name, its
    // case expects the same "-" and -1 as a null target.
    auto passerby = Character("male");
    passerby->ID.clear();
    const Case cases[] = {
        {"", "", nullptr, "Player;-;-;-;-;-1;-;65", "NPC Data Not Found."},
        {"Andi", "Male", Character("female"), "Andi;Bapak;Pak;Ibu;Bu;0;Sri Wahyuni;65",
         "NPC Data Found."},
        {"Ani", "female", male, "Ani;Ibu;Bu;Bapak;Pak;4;Sri Wahyuni;65", "NPC Data Found."},
        {"Ani", "perempuan", passerby, "Ani;Ibu;Bu;-;-;-1;-;65", "NPC Data Not Found."},
    };
    Model().CurrentEnergy = 65;
    for (const Case& c : cases) {
        // Opened anew for each case and before Start, because the message about the character's
        // data is logged while the script starts.
        engine::LogCapture log;
        Model().PlayerName = c.playerName;
        Model().Gender = c.gender;
        Start("bind", c.target);
        EXPECT_EQ(Line(), c.line) << c.playerName << " / " << c.gender;
        EXPECT_TRUE(log.Contains(c.log)) << c.line;
    }
}

/// Steps the running line to its end, recording each text it shows.
std::vector<std::string> RecordReveal(DialogueTest& test, DialogueManager& dialogue,
                                      const std::function<std::string()>& raw,
                                      engine::HeadlessRunner& runner) {
    // The first state is read before any step, since StartChapter may already have written a
    // character.
    std::vector<std::string> states{raw()};
    // The frame limit turns a line that never finishes into a failed comparison instead of a hang:
    // 200 frames of 0.05 s are 10 seconds of game time.
    for (int frame = 0; frame < 200 && !dialogue.lineFinishedProcessing; ++frame) {
        runner.Step();
        // Frames that leave the text as it was add no entry. The frame that reads "</b>" is such a
        // case, so "Hi <b>you</b>" ends the list once.
        if (raw() != states.back()) {
            states.push_back(raw());
        }
    }
    (void)test;
    return states;
}

TEST_F(DialogueTest, TheTypewriterRevealsBoldAndColourWithBalancedMarkup) {
    // The delay is shorter than the runner's 0.05 s frame, yet the list below expects the
    // characters one by one: a frame may add no more than one visible character, or states would
    // be missing.
    Dialogue().textDelay = 0.01f;
    Dialogue().TargetNPCData = Character();
    // Started without the fixture's Start, which steps a frame and would lose the first state,
    // "H".
    Dialogue().StartChapter(Script("markup"));
    auto raw = [this] { return RawLine(); };
    EXPECT_EQ(RecordReveal(*this, Dialogue(), raw, runner),
              (std::vector<std::string>{"H", "Hi", "Hi ", "Hi <b></b>", "Hi <b>y</b>",
                                        "Hi <b>yo</b>", "Hi <b>you</b>"}));
    TapLine();
    std::vector<std::string> colour = RecordReveal(*this, Dialogue(), raw, runner);
    // Stops here when the list is too short, because the lines below index into it.
    ASSERT_GE(colour.size(), 4u);
    EXPECT_EQ(colour[0], "") << "a new line starts empty while its first tag is read";
    EXPECT_EQ(colour[1], "<color=#FF0000></color>");
    EXPECT_EQ(colour[2], "<color=#FF0000>r</color>");
    EXPECT_EQ(colour.back(), "<color=#FF0000>red</color> ok");
    // Line gives the text without its markup, RawLine with it.
    EXPECT_EQ(Line(), "red ok");
}

TEST_F(DialogueTest, ATapFinishesTheLineAndTheNextAdvancesWithTheMarkupStillBalanced) {
    Dialogue().textDelay = 0.01f;
    Start("markup");
    for (int i = 0; i < 3; ++i) {
        runner.Step();
    }
    // Inside "<b>": the tap shows the whole line at once.
    ASSERT_FALSE(Dialogue().lineFinishedProcessing);
    // The first of two taps with different effects: while the line is still being typed a tap
    // completes it, and the next one moves on.
    TapLine();
    EXPECT_EQ(RawLine(), "Hi <b>you</b>");
    EXPECT_TRUE(Dialogue().lineFinishedProcessing);
    TapLine();
    // The new line stays empty while the characters of its opening tag are read, so wait for the
    // first state that has text.
    for (int frame = 0; frame < 20 && RawLine().empty(); ++frame) {
        runner.Step();
    }
    EXPECT_EQ(RawLine(), "<color=#FF0000></color>")
        << "the skipped line leaves no tag open for the next";
}

TEST_F(DialogueTest, SixChoicesShowFiveButtonsAndTheSixthIsLogged) {
    Start("question");
    EXPECT_EQ(Line(), "Pertanyaan.");
    EXPECT_FALSE(Shown("Choices")) << "the choices wait for the question to be read";
    EXPECT_TRUE(Shown("Continue"));
    // Opened before the tap, because the tap is what brings up the choices and with them the
    // warning.
    engine::LogCapture log;
    TapLine();
    EXPECT_TRUE(Shown("Choices"));
    EXPECT_FALSE(Shown("Continue"));
    const char* texts[] = {"Satu", "Dua", "Tiga", "Empat", "Lima"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ChoiceShown(i)) << i;
        EXPECT_EQ(ChoiceText(i), texts[i]);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "offers 6 choices"));
    TapLine();
    EXPECT_EQ(Line(), "Pertanyaan.") << "only a choice button advances";
    // Buttons count from 0, so this is the second answer, "Dua"; the script rewards it with the 10
    // points checked below.
    Touch("Choice1");
    EXPECT_EQ(Line(), "Benar.");
    EXPECT_FALSE(Shown("Choices"));
    EXPECT_EQ(Model().PlayerStats[0]->Value, 10);
}

TEST_F(DialogueTest, TheCompletionRunsBeforeTheHudReturns) {
    Start("question");
    // The bars need this time to slide away. Without the wait the top panel could still be up when
    // the story ends, and the check inside the callback would say nothing about the order.
    runner.StepSeconds(1.2f);
    ASSERT_FALSE(Shown("TopPanel")) << "the HUD's bars slide away for the conversation";
    // Both start as true, so a callback that is never called fails the checks below instead of
    // passing them.
    bool hudShownAtCompletion = true, panelShownAtCompletion = true;
    int completions = 0;
    Dialogue().OnDialogueCompleted = [&] {
        ++completions;
        hudShownAtCompletion = Find("TopPanel")->ActiveSelf();
        panelShownAtCompletion = Find("DialoguePanel")->ActiveSelf();
    };
    TapLine();
    Touch("Choice1");
    engine::LogCapture log;
    TapLine();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains("Story Ends."));
    EXPECT_FALSE(hudShownAtCompletion);
    EXPECT_FALSE(panelShownAtCompletion);
    EXPECT_FALSE(Dialogue().IsDialogueRunning);
    runner.StepSeconds(1);
    EXPECT_TRUE(Shown("TopPanel"));
    TapLine();
    EXPECT_EQ(completions, 1) << "taps after the end do nothing";
}

TEST_F(DialogueTest, AScriptThatFailsEndsTheConversationAndKeepsItsPoints) {
    int completions = 0;
    Dialogue().OnDialogueCompleted = [&] { ++completions; };
    {
        engine::LogCapture log;
        // The JSON breaks off after "root", so the story cannot be loaded. The checks follow
        // without a step: the error, the completion and the closed panel must all come within this
        // call, or whoever waits for the completion would be left hanging.
        Dialogue().StartChapter(std::make_shared<const engine::TextAsset>(
            engine::TextAsset{"rusak", "{\"inkVersion\": 21, \"root\": "}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'rusak'"));
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(Shown("DialoguePanel"));
    }
    engine::LogCapture log;
    Start("broken_midway");
    EXPECT_EQ(Line(), "Baris pertama.");
    // The first line has already given 2 points when the second one fails. The same value is
    // expected after the failure, so points are neither taken back nor given twice.
    EXPECT_EQ(Model().PlayerStats[0]->Value, 2);
    TapLine();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'broken_midway'"));
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(Shown("DialoguePanel"));
    EXPECT_FALSE(Dialogue().IsDialogueRunning);
    EXPECT_EQ(Model().PlayerStats[0]->Value, 2);
}

TEST_F(DialogueTest, AContentScriptPlaysToItsEndWithTheRightAnswer) {
    Model().Gender = "male";
    Model().PlayerName = "Andi";
    int completions = 0;
    Dialogue().OnDialogueCompleted = [&] { ++completions; };
    auto putri = Character("female", 3);
    putri->Name = "Putri";
    putri->ImageName = "portrait_putri";
    Dialogue().TargetNPCData = putri;
    Dialogue().StartChapter(Script("putri_hari_pertama", true));
    runner.Step();
    EXPECT_EQ(TextOf("SpeakerName"), "Putri");
    EXPECT_EQ(SpriteOf("PortraitRight"), "portrait_putri");
    EXPECT_TRUE(Line().starts_with("Pak Andi!")) << Line();
    // Taps through however many lines come before the question, with a limit so that a script
    // without choices fails at the assertion below.
    for (int taps = 0; taps < 20 && !Shown("Choices"); ++taps) {
        TapLine();
    }
    ASSERT_TRUE(Shown("Choices"));
    EXPECT_EQ(Dialogue().correctOptionIndex, 2);
    Touch("Choice2");
    EXPECT_EQ(TextOf("SpeakerName"), "Andi");
    EXPECT_EQ(SpriteOf("PortraitLeft"), "avatar_male");
    for (int taps = 0; taps < 20 && completions == 0; ++taps) {
        TapLine();
    }
    EXPECT_EQ(completions, 1);
    // The rewards of the right answer, all counted from 0: points in two categories, coins, and
    // intimacy on the character's own record.
    EXPECT_EQ(Model().PlayerStats[0]->Value, 10);
    EXPECT_EQ(Model().PlayerStats[2]->Value, 3);
    EXPECT_EQ(Model().Coins, 50);
    EXPECT_EQ(putri->Intimacy, 3);
}

// Every script of the content pack reaches its end when the player always takes the first
// answer, with no error on the way.
TEST_F(DialogueTest, EveryContentScriptPlaysThroughToItsEnd) {
    int completions = 0;
    Dialogue().OnDialogueCompleted = [&] { ++completions; };
    int scripts = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(DERMAGA_CONTENT_DIR) + "/dialogue")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++scripts;
        std::string name = entry.path().stem().string();
        engine::LogCapture log;
        Dialogue().TargetNPCData = Character();
        Dialogue().StartChapter(Script(name, true));
        for (int steps = 0; steps < 200 && Dialogue().IsDialogueRunning; ++steps) {
            // Calls the manager's handlers directly and steps no frames, which keeps a run over
            // the whole folder short. The limit of 200 calls catches a script that loops.
            if (Find("Choices")->ActiveSelf()) {
                Dialogue().OnClickChoiceButton(0);
            } else {
                Dialogue().continueAction();
            }
        }
        EXPECT_FALSE(Dialogue().IsDialogueRunning) << name << " does not end";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << name;
        // Both counters run on over the folder, so equality means one completion per script so
        // far. A script that completes twice or not at all also upsets the count for the names
        // after it.
        EXPECT_EQ(completions, scripts) << name;
    }
    // Keeps the test from passing on an empty or wrong folder, where the loop would check nothing.
    EXPECT_GE(scripts, 50);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DialogueTest, ADialogueButtonStartsItsScriptFromTheRegistry) {
    engine::SceneObject& object = engine::SceneObject::Create("Starter");
    auto& button = object.AddComponent<engine::ui::Button>();
    auto& starter = object.AddComponent<DialogueStarter>();
    starter.titleToStart = "putri_hari_pertama";
    // Nothing here connects the starter to the button, so it has to do that itself, and this frame
    // gives it the chance before the click.
    runner.Step();
    int completions = 0;
    Dialogue().OnDialogueCompleted = [&] { ++completions; };
    button.onClick.Invoke();
    EXPECT_TRUE(Dialogue().IsDialogueRunning);
    EXPECT_EQ(Dialogue().ChapterName(), "putri_hari_pertama");
    EXPECT_TRUE(Shown("DialoguePanel"));

    // An unknown name starts nothing (the registry warns).
    Dialogue().OnDialogueCompleted = nullptr;
    engine::LogCapture log;
    starter.titleToStart = "tidak_ada";
    starter.StartDialogue();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"tidak_ada\" cannot be found"));
    // The chapter name is still that of the running script, so a failed lookup must not disturb
    // the conversation under way.
    EXPECT_EQ(Dialogue().ChapterName(), "putri_hari_pertama");
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace game
