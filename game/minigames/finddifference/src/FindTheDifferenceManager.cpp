// The find-the-difference game's run: dealing questions and answers, and scoring the picks.
#include "game/minigames/finddifference/FindTheDifferenceManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/finddifference/ButtonAnswer.h"
#include "game/minigames/finddifference/GameSettings.h"

namespace game::FindTheDifference {
namespace {

FindTheDifferenceManager* registered = nullptr;
constexpr const char* kBuiltName = "Defined with no name";

// The index becomes AnswerVal, which is what pairs a question with its answer. It counts from 0 on
// each call, even if the list already has entries, so appending the same names again repeats the
// same positions.
void AppendChoices(const std::vector<std::string>& sprites, std::vector<Choice>& list) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        list.push_back({nullptr, sprites[i], kBuiltName, static_cast<int>(i)});
    }
}

// The list must not be empty. Range excludes its upper bound, so size() is a correct limit: three
// entries give index 0, 1 or 2.
const Choice& RandomEntry(const std::vector<Choice>& list) {
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

}  // namespace

FindTheDifferenceManager* FindTheDifferenceManager::Instance() {
    return registered;
}

// The first manager to wake keeps the registration; a later one does not replace it, and OnDestroy
// clears the pointer only for the manager that holds it.
void FindTheDifferenceManager::Awake() {
    if (!registered) {
        registered = this;
    }
}

void FindTheDifferenceManager::OnDestroy() {
    if (registered == this) {
        registered = nullptr;
    }
}

// Hooks this game into the Minigame's run callbacks and takes copies of the mark sprites, which
// ButtonAnswer reads through the accessors. No question is dealt yet; that waits for OnStartGame.
void FindTheDifferenceManager::Start() {
    QuestionList.clear();
    AnswerList.clear();
    _curQuestion = Choice{};
    if (_miniGame) {
        _miniGame->OnStartGame = [this] { StartGame(); };
        _miniGame->OnGameOver = [this] { GameOver(); };
    }
    if (_reference) {
        _correctSprite = _reference->CorrectSprite;
        _incorrectSprite = _reference->IncorrectSprite;
    }
}

void FindTheDifferenceManager::StartGame() {
    Initialize();
}

// Nothing to undo here: Initialize unlocks the buttons and deals afresh when the next run starts.
void FindTheDifferenceManager::GameOver() {}

// Integer division groups consecutive positions: with four pictures per set, positions 0 to 3 are
// set 0 and position 6 is set 1. A size of 0, or no references, puts every position in set 0.
int FindTheDifferenceManager::SetOf(int answerVal) const {
    int perSet = _reference ? _reference->PicturesPerSet : 0;
    return perSet > 0 ? answerVal / perSet : 0;
}

bool FindTheDifferenceManager::CanDeal() const {
    FindTheDifferenceReferences* refs = _reference.Get();
    // Every question needs its own answer picture and at least one picture of another
    // position in its set; without them a deal would never complete.
    bool valid = refs && !refs->QuestionSprites.empty() && refs->PicturesPerSet >= 0 &&
                 refs->AnswerSprites.size() >= refs->QuestionSprites.size();
    // Testing `valid` first keeps a null refs from being dereferenced. With sets of three and four
    // pictures on each side, question 3 is alone in set 1, so the deal is refused; a fifth answer
    // picture gives it a partner.
    for (std::size_t q = 0; valid && q < refs->QuestionSprites.size(); ++q) {
        int others = 0;
        for (std::size_t a = 0; a < refs->AnswerSprites.size(); ++a) {
            others += a != q && SetOf(static_cast<int>(a)) == SetOf(static_cast<int>(q)) ? 1 : 0;
        }
        valid = others > 0;
    }
    if (!valid) {
        engine::Log::Error(
            "[Find The Difference] every question needs an answer picture at its position and "
            "at least one other answer picture of its set");
    }
    return valid;
}

// Works on a copy, so the entries in QuestionList and AnswerList keep only the sprite name and the
// picture is requested again at the next deal. A picture that cannot be loaded costs a warning,
// not the run: the choice keeps its position and has no sprite.
Choice FindTheDifferenceManager::Decoded(Choice choice) {
    if (choice.Sprite || choice.SpriteName.empty()) {
        return choice;
    }
    auto sprite =
        Owner().GetWorld().Service<engine::ContentPack>().Assets().Get<engine::SpriteImage>(
            choice.SpriteName);
    if (sprite) {
        choice.Sprite = sprite.Value();
    } else {
        engine::Log::Warning("[Find The Difference] " + sprite.Message());
    }
    return choice;
}

void FindTheDifferenceManager::Initialize() {
    // Must come first: it guarantees the non-null _reference and the non-empty question list that
    // the lines below use without checking.
    if (!CanDeal()) {
        return;
    }
    // Appended at every run start, so a retry holds every picture twice: the odds stay.
    AppendChoices(_reference->QuestionSprites, QuestionList);
    AppendChoices(_reference->AnswerSprites, AnswerList);
    LockButton = false;
    SetCurQuestion(RandomEntry(QuestionList));
    SetAnswers();
}

// The question is stored even when there is nothing to show it on, since SetAnswers and
// ButtonAnswer both judge by _curQuestion.
void FindTheDifferenceManager::SetCurQuestion(const Choice& question) {
    _curQuestion = Decoded(question);
    if (!_reference) {
        return;
    }
    if (_reference->QuestionDescription) {
        _reference->QuestionDescription->SetText(_curQuestion.Name);
    }
    if (_reference->QuestionImage) {
        _reference->QuestionImage->sprite = _curQuestion.Sprite;
    }
}

// Needs _curQuestion to be set first, because both pools are built around its position. With eight
// answers in sets of four and question 6, the right pool holds 6 and the wrong pool 4, 5 and 7;
// four buttons then get picture 6 and three draws from the wrong pool.
void FindTheDifferenceManager::SetAnswers() {
    if (!_reference || AnswerList.empty()) {
        return;
    }
    _curCorrectAnswer = 1;
    // The wrong pool is the question's set without its own position: a uniform pick from it
    // is the same as picking from the whole list again until a fitting entry comes up.
    std::vector<Choice> rightPool;
    std::vector<Choice> wrongPool;
    for (const Choice& c : AnswerList) {
        if (c.AnswerVal == _curQuestion.AnswerVal) {
            rightPool.push_back(c);
        } else if (SetOf(c.AnswerVal) == SetOf(_curQuestion.AnswerVal)) {
            wrongPool.push_back(c);
        }
    }
    std::vector<Choice> deal;
    for (int i = 0; i < _curCorrectAnswer && !rightPool.empty(); ++i) {
        deal.push_back(RandomEntry(rightPool));
    }
    const auto& buttons = _reference->ButtonChoices;
    // The emptiness test prevents both a draw from an empty list and a loop that could not end.
    // Draws do not remove the entry, so one wrong picture can appear on several buttons.
    while (!wrongPool.empty() && deal.size() < buttons.size()) {
        deal.push_back(RandomEntry(wrongPool));
    }
    // Without the shuffle the right picture would sit on the first button every time, as it was
    // added first.
    ShuffleArray(deal);
    for (std::size_t k = 0; k < buttons.size() && k < deal.size(); ++k) {
        if (ButtonAnswer* button = buttons[k].Get()) {
            button->UpdateAnswerData(Decoded(deal[k]));
        }
    }
}

// A Fisher-Yates shuffle: position i swaps with one drawn from i to the end, itself included, so
// every order is equally likely given a uniform Range. Empty and single-entry lists stay
// unchanged.
void FindTheDifferenceManager::ShuffleArray(std::vector<Choice>& list) {
    int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        int j = engine::Random::Range(i, count);
        std::swap(list[i], list[j]);
    }
}

void FindTheDifferenceManager::AddScore() {
    if (_miniGame && _settings) {
        _miniGame->score += _settings->CorrectScore();
        _miniGame->ShowScore();
    }
}

// The score stops at zero: 5 points less a penalty of 10 gives 0, not -5.
void FindTheDifferenceManager::ReduceScore() {
    if (_miniGame && _settings) {
        _miniGame->score = std::max(0, _miniGame->score - _settings->IncorrectScore());
        _miniGame->ShowScore();
    }
}

void FindTheDifferenceManager::ReduceTime() {
    if (_miniGame && _settings) {
        _miniGame->ReduceTime(_settings->TimeReduction);
    }
}

void FindTheDifferenceManager::OnCorrectAnswerChosen() {
    StartRoutine(DelayOnCorrectAnswer());
}

// Locks the buttons, waits, then deals the next question. ButtonAnswer returns early while
// LockButton is set, so neither a second score nor a penalty can come from clicks during the
// pause. The lock is released only after SetAnswers, when the buttons show the new deal.
engine::Routine FindTheDifferenceManager::DelayOnCorrectAnswer() {
    LockButton = true;
    // Without settings the wait is zero seconds.
    co_await engine::WaitSeconds{_settings ? _settings->WaitBtweenQuestion() : 0};
    _answerCorrectCount += 1;
    // One right pick is enough, as SetAnswers sets _curCorrectAnswer to 1: the count goes from 0
    // to 1, the next deal follows and the count returns to 0.
    if (_answerCorrectCount >= _curCorrectAnswer && !QuestionList.empty()) {
        SetCurQuestion(RandomEntry(QuestionList));
        SetAnswers();
        _answerCorrectCount = 0;
    }
    LockButton = false;
}

}  // namespace game::FindTheDifference
