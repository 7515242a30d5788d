#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/minigames/finddifference/Choice.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {
class Minigame;
}  // namespace game

namespace game::FindTheDifference {

class ButtonAnswer;
class GameSettings;

/// What the find-the-difference game shows and where.
class FindTheDifferenceReferences : public engine::Component {
public:
    /// The answer buttons in screen order.
    std::vector<engine::Ref<ButtonAnswer>> ButtonChoices;
    /// Question picture i belongs to answer picture i. Sprite names: a set's pictures are
    /// decoded when first dealt, so many sets do not slow the scene's load.
    std::vector<std::string> QuestionSprites;
    std::vector<std::string> AnswerSprites;
    /// The pictures come in sets of this many consecutive positions (0: one set of all); a
    /// deal's wrong answers are of the question's set, so they differ from it in details only.
    int PicturesPerSet = 0;
    /// Shown on a button once it is picked.
    engine::ui::SpritePtr CorrectSprite;
    engine::ui::SpritePtr IncorrectSprite;
    engine::Ref<engine::ui::Image> QuestionImage;
    engine::Ref<engine::ui::Text> QuestionDescription;

    static void Describe(engine::FieldList<FindTheDifferenceReferences>& fields);
};

/// The find-the-difference game's controller: a question picture, a row of answers of which
/// exactly one belongs to it; a right pick scores and deals the next question, a wrong one
/// costs points and seconds.
class FindTheDifferenceManager : public engine::Component {
public:
    /// The registered manager, or nullptr once it is destroyed.
    static FindTheDifferenceManager* Instance();

    std::vector<Choice> QuestionList;
    std::vector<Choice> AnswerList;
    /// True while the answer buttons are locked after a right pick.
    bool LockButton = false;

    void StartGame();
    void GameOver();
    void Initialize();
    void SetCurQuestion(const Choice& question);
    /// Deals the buttons: one right picture, the rest wrong ones, shuffled.
    void SetAnswers();
    static void ShuffleArray(std::vector<Choice>& list);
    void AddScore();
    void ReduceScore();
    void ReduceTime();
    void OnCorrectAnswerChosen();
    engine::Routine DelayOnCorrectAnswer();

    const Choice& CurQuestion() const { return _curQuestion; }
    const engine::ui::SpritePtr& CorrectSprite() const { return _correctSprite; }
    const engine::ui::SpritePtr& IncorrectSprite() const { return _incorrectSprite; }
    FindTheDifferenceReferences* References() const { return _reference.Get(); }

    static void Describe(engine::FieldList<FindTheDifferenceManager>& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// False (with an error logged) when the pictures cannot make a deal.
    bool CanDeal() const;
    /// The set of a picture position.
    int SetOf(int answerVal) const;
    /// The choice with its picture decoded (nullptr, with a warning, when there is none).
    Choice Decoded(Choice choice);

    engine::Ref<game::Minigame> _miniGame;
    engine::Ref<FindTheDifferenceReferences> _reference;
    engine::Ref<GameSettings> _settings;
    Choice _curQuestion;
    int _curCorrectAnswer = 1;
    int _answerCorrectCount = 0;
    engine::ui::SpritePtr _correctSprite;
    engine::ui::SpritePtr _incorrectSprite;
};

}  // namespace game::FindTheDifference
