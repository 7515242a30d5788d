/*
 * Plays small dialogue scripts to check the help a player can buy during a question and the paid
 * offers inside a conversation. AssistTest brings a question on screen, opens the assist panel and
 * touches its buttons by object name; OfferTest taps real screen positions instead, so that input
 * handling is covered too. Each purchase is judged by the coins and once-a-day flags in the save
 * model, by the choices still shown and by the line the story plays next.
 */
#include <string>

#include "DialogueFixture.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

using testing::DialogueTest;

class AssistTest : public DialogueTest {
protected:
    /// The question of question.ink (answer 2 right) with its choices on screen.
    void OpenQuestion(const std::string& script = "question", const std::string& knot = "") {
        // A knot must be jumped to before the tap, because the tap is what moves the story on to
        // the choices. The assertions leave only this helper, so a failure here does not stop the
        // calling test.
        Start(script);
        if (!knot.empty()) {
            JumpTo(knot);
        }
        TapLine();
        ASSERT_TRUE(Shown("Choices"));
        Touch("dlgAssist");
        ASSERT_TRUE(Shown("AssistPanel"));
    }
    bool Interactable(const std::string& name) {
        return engine::ui::UiQuery::IsInteractable(*Find(name));
    }
    // The index counts from zero, so answer 2 of the question is Choice1.
    engine::Color ChoiceColour(int i) {
        return Find("Choice" + std::to_string(i))->GetComponent<engine::ui::Image>()->color;
    }
};

TEST_F(AssistTest, EachAssistCostsItsPriceOnceADay) {
    // Member pointers let one loop check each assist in two ways, through its button and through a
    // direct call to its method.
    struct Case {
        const char* button;
        int cost;
        bool GameData::*flag;
        void (DialogueManager::*activate)();
    };
    for (const Case& c : {Case{"AssistEliminate", 300, &GameData::hasUsedFirstAssist,
                               &DialogueManager::ActivateFirstAssist},
                          Case{"AssistRetry", 200, &GameData::hasUsedSecondAssist,
                               &DialogueManager::ActivateSecondAssist},
                          Case{"AssistAsk", 500, &GameData::hasUsedThirdAssist,
                               &DialogueManager::ActivateThirdAssist}}) {
        // The rounds share one save model, so the flags are cleared to make every round a new day.
        Model().hasUsedFirstAssist = Model().hasUsedSecondAssist = Model().hasUsedThirdAssist =
            false;
        // With one coin too few, 299 for the first assist, the button can still be pressed; the
        // purchase is refused and neither the coins nor the flag change.
        Model().Coins = c.cost - 1;
        OpenQuestion();
        EXPECT_EQ(TextOf("dlgCoins"), std::to_string(c.cost - 1));
        EXPECT_TRUE(Interactable(c.button));
        Touch(c.button);
        EXPECT_EQ(Model().Coins, c.cost - 1) << c.button << ": one coin short";
        EXPECT_FALSE(Model().*c.flag) << c.button;

        // The panel stayed open after the refusal, so the same button is touched again without
        // reopening it. For the first assist 1000 - 300 leaves 700.
        Model().Coins = 1000;
        Touch(c.button);
        EXPECT_EQ(Model().Coins, 1000 - c.cost) << c.button;
        EXPECT_TRUE(Model().*c.flag) << c.button;
        EXPECT_FALSE(Shown("AssistPanel")) << c.button << ": the panel closes";

        Touch("dlgAssist");
        EXPECT_EQ(TextOf("dlgCoins"), std::to_string(1000 - c.cost));
        EXPECT_FALSE(Interactable(c.button)) << c.button << ": used today";
        (Dialogue().*c.activate)();
        EXPECT_EQ(Model().Coins, 1000 - c.cost) << c.button << ": not twice a day";
    }
}

TEST_F(AssistTest, EliminateHidesOneShownWrongAnswerNeverTheRightOne) {
    // Odd rounds use one script and even rounds the other, six times each, since a single pass
    // could miss a wrong pick if the pick varies.
    for (int round = 0; round < 12; ++round) {
        Model().hasUsedFirstAssist = false;
        // Exactly the price, so the purchase must also succeed when it leaves 0 coins.
        Model().Coins = 300;
        OpenQuestion(round % 2 ? "three" : "question");
        int right = Dialogue().correctOptionIndex;
        int shownBefore = 0;
        for (int i = 0; i < 5; ++i) {
            // A shown choice counts as 1 and a hidden one as 0, so the sum does not depend on how
            // many choices a script has.
            shownBefore += ChoiceShown(i);
        }
        Touch("AssistEliminate");
        int shownAfter = 0;
        for (int i = 0; i < 5; ++i) {
            shownAfter += ChoiceShown(i);
        }
        EXPECT_TRUE(ChoiceShown(right)) << "round " << round;
        EXPECT_EQ(shownAfter, shownBefore - 1) << "round " << round;
        EXPECT_EQ(Model().Coins, 0);
    }
}

TEST_F(AssistTest, AskTintsTheRightAnswerLightGreen) {
    Model().Coins = 500;
    OpenQuestion();
    Touch("AssistAsk");
    // Red and blue are 128 of 255, about 0.502, with green and alpha full.
    const engine::Color green{128 / 255.0f, 1, 128 / 255.0f, 1};
    EXPECT_EQ(ChoiceColour(1), green);
    for (int i : {0, 2, 3, 4}) {
        EXPECT_EQ(ChoiceColour(i), engine::Color::White()) << i;
    }
    // The next question starts white again.
    Touch("Choice1");
    // The same choice objects serve the next question, so a tint that was not reset would give
    // away an answer there.
    Start("question");
    TapLine();
    EXPECT_EQ(ChoiceColour(1), engine::Color::White());
}

TEST_F(AssistTest, WithoutARightAnswerEliminateAndAskAreRefusedAndCostNothing) {
    for (const char* button : {"AssistEliminate", "AssistAsk"}) {
        Model().Coins = 1000;
        OpenQuestion("three", "no_correct");
        // An index of -1 stands for a question without a right answer; there is nothing to tint
        // and nothing to spare from elimination.
        EXPECT_EQ(Dialogue().correctOptionIndex, -1);
        Touch(button);
        EXPECT_EQ(Model().Coins, 1000) << button;
        // The flags stay clear too, so a refused assist can still be used on a later question that
        // day.
        EXPECT_FALSE(Model().hasUsedFirstAssist || Model().hasUsedThirdAssist) << button;
        EXPECT_TRUE(Shown("popupPanel")) << button;
        EXPECT_EQ(TextOf("popupText"),
                  "Bantuan tidak tersedia untuk pertanyaan ini. Koin Anda tidak berkurang.");
        EXPECT_TRUE(ChoiceShown(0) && ChoiceShown(1)) << button;
        // The popup gets 0.3 s before its button is touched and as long again afterwards, before
        // the next round opens a question.
        runner.StepSeconds(0.3f);
        Touch("popupOk");
        runner.StepSeconds(0.3f);
    }
}

TEST_F(AssistTest, RetrySendsAWrongAnswerToTheRescueLine) {
    Model().Coins = 200;
    OpenQuestion();
    Touch("AssistRetry");
    // Buying the retry only arms it; it takes effect when a wrong answer is chosen.
    ASSERT_TRUE(Dialogue().rescueActivated);
    Touch("Choice0");
    EXPECT_TRUE(Shown("popupPanel"));
    EXPECT_EQ(TextOf("popupText"), "Anda salah,coba sekali lagi");
    EXPECT_EQ(Line(), "Coba lagi.");
    EXPECT_EQ(Model().PlayerStats[0]->Value, 0) << "the wrong answer's line is not played";
    // The retry is spent by the first wrong answer. The taps below lead from the rescue line back
    // to the same question, where the right answer then earns its 10 points.
    EXPECT_FALSE(Dialogue().rescueActivated);
    runner.StepSeconds(0.3f);
    Touch("popupOk");
    runner.StepSeconds(0.3f);
    TapLine();
    EXPECT_EQ(Line(), "Pertanyaan.");
    TapLine();
    Touch("Choice1");
    EXPECT_EQ(Line(), "Benar.");
    EXPECT_EQ(Model().PlayerStats[0]->Value, 10);
}

TEST_F(AssistTest, RetryStopsTheWrongAnswersRevealBeforeTheRescueLine) {
    Model().Coins = 200;
    OpenQuestion();
    // Set only once the question is open, so the answer's line appears bit by bit and there is a
    // reveal to interrupt.
    Dialogue().textDelay = 0.01f;
    Touch("AssistRetry");
    Touch("Choice0");
    for (int frame = 0; frame < 60 && !Dialogue().lineFinishedProcessing; ++frame) {
        runner.Step();
        // rfind at position 0 tests whether the rescue line begins with the text shown so far.
        // "Cob" passes, as does an empty line, but anything left over from the wrong answer's line
        // fails.
        EXPECT_EQ(std::string("Coba lagi.").rfind(RawLine(), 0), 0u)
            << "only the rescue line is revealed: " << RawLine();
    }
    EXPECT_EQ(Line(), "Coba lagi.");
}

TEST_F(AssistTest, ARightAnswerDisarmsTheRetry) {
    Model().Coins = 200;
    OpenQuestion();
    Touch("AssistRetry");
    Touch("Choice1");
    // The retry was paid for but not needed; a right answer clears it, so it does not carry over
    // to a later question.
    EXPECT_FALSE(Dialogue().rescueActivated);
    EXPECT_EQ(Line(), "Benar.");
}

TEST_F(AssistTest, ASpecialOptionSendsTheStoryDownItsPath) {
    Start("three");
    JumpTo("offer");
    TapLine();
    TapLine();
    EXPECT_EQ(Line(), "Pilih di layar.");
    EXPECT_TRUE(Shown("Special0"));
    EXPECT_TRUE(Shown("Special1"));
    // The script makes two offers, so the third slot must stay hidden.
    EXPECT_FALSE(Shown("Special2"));
    EXPECT_EQ(TextOf("dlgSpecial1Text"), "Layanan kilat");
    EXPECT_EQ(TextOf("dlgSpecial1Price"), "50 koin");
    // Taking one offer hides both, and the story plays the chosen offer's line on the next tap.
    Touch("Special1");
    EXPECT_FALSE(Shown("Special0"));
    EXPECT_FALSE(Shown("Special1"));
    TapLine();
    EXPECT_EQ(Line(), "Anda memilih layanan kilat.");
}

/// The paid offer of offers.ink on screen, tapped through the input as a finger would.
class OfferTest : public DialogueTest {
protected:
    void OpenOffer() {
        Model().Coins = 1000;
        Start("offers");
        TapLine();
        ASSERT_EQ(Line(), "Pilih di layar.");
        ASSERT_TRUE(Shown("Special0"));
    }
    // The tap goes to the centre of the object's screen rectangle through the input, so anything
    // else that listens for taps can react to it as well. The test that the line does not advance
    // depends on this.
    void FingerOn(const std::string& name) {
        engine::SceneObject* o = Find(name);
        ASSERT_NE(o, nullptr);
        runner.Tap(engine::ui::UiQuery::ScreenRect(*o)->Center());
        runner.Step();
    }
};

TEST_F(OfferTest, ATappedOfferPlaysItsOwnLineNextAndCharges) {
    OpenOffer();
    FingerOn("Special0");
    EXPECT_EQ(Line(), "Pilih di layar.") << "the tap on the offer must not also advance";
    EXPECT_FALSE(Shown("Special0"));
    TapLine();
    EXPECT_EQ(Line(), "Anda memilih layanan cepat.");
    // 1000 - 850 means the offer cost 150 coins, charged once.
    EXPECT_EQ(Model().Coins, 850);
    TapLine();
    EXPECT_EQ(Line(), "Selesai.");
}

TEST_F(OfferTest, TappingOnDeclinesAndTheOfferIsGoneFromLaterQuestions) {
    OpenOffer();
    // A tap that does not land on an offer declines it: the story goes on with the refusal and no
    // coins are taken.
    TapLine();
    EXPECT_EQ(Line(), "Tidak jadi.");
    EXPECT_FALSE(Shown("Special0"));
    TapLine();
    // The second tap brings up a question, which uses choices on the same screen; the declined
    // offer must not reappear beside them.
    TapLine();
    ASSERT_TRUE(Shown("Choices"));
    EXPECT_FALSE(Shown("Special0"));
    EXPECT_EQ(Model().Coins, 1000);
}

TEST_F(OfferTest, AnOfferTheConversationEndsOnIsGoneFromTheNext) {
    Model().Coins = 1000;
    Start("offers");
    JumpTo("last_offer");
    TapLine();
    ASSERT_EQ(Line(), "Pilih terakhir.");
    ASSERT_TRUE(Shown("Special0"));
    // This tap ends the conversation with the offer still open, so no later line is there to clear
    // it and the ending has to hide it.
    TapLine();
    EXPECT_FALSE(Dialogue().IsDialogueRunning);
    EXPECT_FALSE(Shown("Special0"));
    // A new conversation must not bring the old offer back either.
    Start("three");
    EXPECT_FALSE(Shown("Special0"));
    EXPECT_EQ(Model().Coins, 1000);
}

}  // namespace
}  // namespace game
