/*
 * Plays the find-the-difference scene and checks how answer pictures are dealt, what right and
 * wrong picks do, and that picture lists which cannot make a deal are refused. SetCurQuestion
 * chooses a question and SetAnswers fills the buttons for it; the tests compare the buttons'
 * AnswerValue with the question's AnswerVal. The scene's settings sit in the manager's References,
 * and those that shape the questions are changed between Open and Start, before the first deal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/finddifference/ButtonAnswer.h"
#include "game/minigames/finddifference/FindTheDifferenceManager.h"

namespace game::testing {
namespace {

using FindTheDifference::ButtonAnswer;
using FindTheDifference::Choice;
using FindTheDifference::FindTheDifferenceManager;

// Opens the scene and finds buttons by the value they carry, not by their place, so the tests hold
// wherever a deal puts the right picture.
class PictureScene : public GameScene {
protected:
    void OpenGame() {
        Open("Minigame_ZEL_4");
        manager = FindTheDifferenceManager::Instance();
        ASSERT_NE(manager, nullptr);
        Start();
    }
    std::vector<ButtonAnswer*> Buttons() {
        std::vector<ButtonAnswer*> buttons;
        for (const auto& b : manager->References()->ButtonChoices) {
            buttons.push_back(b.Get());
        }
        return buttons;
    }
    // Tap looks objects up by name, so a button is tapped through the name of its owner.
    std::string Tapped(const ButtonAnswer* button) { return button->Owner().Name(); }
    // Compares with the current question at the moment of the call. After a new deal the result
    // may be another button, and it is null when no button carries the answer.
    ButtonAnswer* Right() {
        for (ButtonAnswer* b : Buttons()) {
            if (b->AnswerValue() == manager->CurQuestion().AnswerVal) {
                return b;
            }
        }
        return nullptr;
    }
    int Interactable() {
        int n = 0;
        for (ButtonAnswer* b : Buttons()) {
            n += b->GetButton()->IsInteractable() ? 1 : 0;
        }
        return n;
    }

    FindTheDifferenceManager* manager = nullptr;
};

TEST_F(PictureScene, EveryDealShowsOneRightPictureAndWrongOnesOfTheQuestionsSet) {
    OpenGame();
    ASSERT_EQ(Buttons().size(), 4u);
    const int perSet = manager->References()->PicturesPerSet;
    ASSERT_GT(perSet, 1);
    EXPECT_GE(static_cast<int>(manager->QuestionList.size()) / perSet, 12) << "picture sets";
    // The loop holds references into QuestionList while it deals, so neither SetCurQuestion nor
    // SetAnswers may add or remove entries there.
    for (const Choice& question : manager->QuestionList) {
        manager->SetCurQuestion(question);
        manager->SetAnswers();
        int right = 0;
        for (ButtonAnswer* b : Buttons()) {
            right += b->AnswerValue() == question.AnswerVal ? 1 : 0;
            // Whole-number division turns a picture's value into the number of its set. With four
            // pictures a set, for instance, values 8 to 11 all give 2.
            EXPECT_EQ(b->AnswerValue() / perSet, question.AnswerVal / perSet)
                << question.SpriteName << ": a picture of another set";
        }
        EXPECT_EQ(right, 1) << question.SpriteName;
        // Decoded when dealt: the question shows its own picture.
        auto* shown = Find("Question")->GetComponent<engine::ui::Image>();
        ASSERT_NE(shown->sprite, nullptr) << question.SpriteName;
        EXPECT_EQ(shown->sprite->name, question.SpriteName);
    }
}

TEST_F(PictureScene, WithoutSetsWrongAnswersComeFromTheWholeList) {
    Open("Minigame_ZEL_4");
    manager = FindTheDifferenceManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Kept before the setting is cleared: the test still needs the real size to tell the sets
    // apart, and dividing by the 0 written next would fail.
    const int perSet = manager->References()->PicturesPerSet;
    manager->References()->PicturesPerSet = 0;
    Start();
    bool otherSet = false;
    // A single deal may by chance draw its wrong answers from the question's own set, so up to 20
    // deals are tried and the first picture of another set ends the loop.
    for (int deal = 0; deal < 20 && !otherSet; ++deal) {
        int set = manager->CurQuestion().AnswerVal / perSet;
        for (ButtonAnswer* b : Buttons()) {
            otherSet = otherSet || b->AnswerValue() / perSet != set;
        }
        manager->SetAnswers();
    }
    EXPECT_TRUE(otherSet);
}

TEST_F(PictureScene, ARightPickScoresLocksTheButtonsAndDealsTheNextQuestion) {
    OpenGame();
    // Held for the whole test, as Right() would look for the next question's answer once that is
    // dealt.
    ButtonAnswer* right = Right();
    ASSERT_NE(right, nullptr);
    Tap(Tapped(right));
    EXPECT_EQ(run->score, 100);
    EXPECT_EQ(TextOf("scoreValue"), "100");
    EXPECT_TRUE(manager->LockButton);
    // The picture is not on the button itself but on its first child.
    engine::SceneObject& picture = right->Owner().GetTransform().Children()[0]->Owner();
    EXPECT_EQ(picture.GetComponent<engine::ui::Image>()->sprite, manager->CorrectSprite());
    // Taps during the lock are ignored.
    for (ButtonAnswer* b : Buttons()) {
        if (b != right) {
            Tap(Tapped(b));
        }
    }
    // A wrong pick would take 50 points, so an unchanged score shows that the three taps did
    // nothing. They take one frame each and so stay well inside the lock.
    EXPECT_EQ(run->score, 100);
    runner.StepSeconds(0.9f);
    EXPECT_FALSE(manager->LockButton);
    EXPECT_EQ(Interactable(), 4) << "a fresh deal";
    EXPECT_NE(Right(), nullptr);
}

TEST_F(PictureScene, WrongPicksCostPointsAndSecondsUntilOnlyTheRightPictureIsLeft) {
    OpenGame();
    // With 70 points the first wrong pick leaves 20, and the second would give -30, which is held
    // at 0.
    run->score = 70;
    int question = manager->CurQuestion().AnswerVal;
    int clock = run->CountDown;
    // The wrong buttons are gathered before the first tap, so that each is tapped once whatever
    // the picks change.
    std::vector<ButtonAnswer*> wrong;
    for (ButtonAnswer* b : Buttons()) {
        if (b != Right()) {
            wrong.push_back(b);
        }
    }
    ASSERT_EQ(wrong.size(), 3u);
    Tap(Tapped(wrong[0]));
    EXPECT_EQ(run->score, 20);
    EXPECT_EQ(run->CountDown, clock - 5);
    EXPECT_FALSE(wrong[0]->GetButton()->IsInteractable());
    Tap(Tapped(wrong[1]));
    EXPECT_EQ(run->score, 0) << "never below zero";
    Tap(Tapped(wrong[2]));
    EXPECT_EQ(Interactable(), 1);
    EXPECT_TRUE(Right()->GetButton()->IsInteractable());
    EXPECT_EQ(manager->CurQuestion().AnswerVal, question) << "the question stays";
}

TEST_F(PictureScene, AWrongPickPastTheLastSecondsEndsTheRunOnTheNextClockStep) {
    OpenGame();
    run->CountDown = 3;
    // Takes the first button unless that is the right one, then the second.
    ButtonAnswer* wrong = Right() == Buttons()[0] ? Buttons()[1] : Buttons()[0];
    Tap(Tapped(wrong));
    // Three seconds less the five of a wrong pick would be -2; the clock is held at 0. The run
    // itself ends with the next one-second step, which the 1.05 seconds below cover.
    EXPECT_EQ(run->CountDown, 0);
    EXPECT_FALSE(run->IsGameOver()) << "not at once";
    runner.StepSeconds(1.05f);
    EXPECT_TRUE(run->IsGameOver());
}

TEST_F(PictureScene, TheQuestionTextNamesEveryBuiltChoiceTheSame) {
    OpenGame();
    auto& label = engine::SceneObject::Create("Description").AddComponent<engine::ui::Text>();
    // The label has to be in place before SetCurQuestion, which writes the text into it.
    manager->References()->QuestionDescription = &label;
    manager->SetCurQuestion(manager->QuestionList[3]);
    EXPECT_EQ(label.GetText(), "Defined with no name");
}

TEST_F(PictureScene, ARetryDealsFromEveryPictureTwiceAndStartsClean) {
    OpenGame();
    // Counted before the retry, when the list holds one question for each sprite. Afterwards it is
    // twice as long: 24 sprites would give 48 questions.
    std::size_t pictures = manager->QuestionList.size();
    EXPECT_EQ(pictures, manager->References()->QuestionSprites.size());
    run->GameOver();
    runner.StepSeconds(0.5f);
    Tap("retryButton");
    runner.StepSeconds(0.5f);
    EXPECT_EQ(manager->QuestionList.size(), 2 * pictures);
    EXPECT_EQ(run->score, 0);
    EXPECT_EQ(Interactable(), 4);
}

// Pictures that cannot make a deal are refused at the start: no wrong answer for a question.
class UndealablePictures
    : public PictureScene,
      public ::testing::WithParamInterface<
          std::function<void(FindTheDifference::FindTheDifferenceReferences&)>> {};

// Each parameter is a function that spoils the references. It runs after Open, when they exist,
// and before Start, when the questions are built from them.
TEST_P(UndealablePictures, AreRefusedAtTheStart) {
    Open("Minigame_ZEL_4");
    manager = FindTheDifferenceManager::Instance();
    ASSERT_NE(manager, nullptr);
    GetParam()(*manager->References());
    // Has to exist before Start, so that the error logged there is caught.
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Find The Difference]"));
    EXPECT_TRUE(manager->QuestionList.empty());
}

// One answer picture leaves nothing to show as a wrong answer, and a set of one holds the right
// picture alone. A set size of 0 is different: it means no sets, and wrong answers then come from
// the whole list.
INSTANTIATE_TEST_SUITE_P(
    TooFewAnswersOrSetsOfOne, UndealablePictures,
    ::testing::Values(
        [](FindTheDifference::FindTheDifferenceReferences& refs) { refs.AnswerSprites.resize(1); },
        [](FindTheDifference::FindTheDifferenceReferences& refs) { refs.PicturesPerSet = 1; }));

}  // namespace
}  // namespace game::testing
