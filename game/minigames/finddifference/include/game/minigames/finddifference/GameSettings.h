#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game::FindTheDifference {

/// The find-the-difference game's tuning values.
class GameSettings : public engine::Component {
public:
    /// Not read by any behaviour: a question always takes one right pick.
    int MaxCorrectAnswer() const { return _maxCorrectAnswer; }
    /// Points for a right pick.
    int CorrectScore() const { return _correctScore; }
    /// Points lost for a wrong pick.
    int IncorrectScore() const { return _incorrectScore; }
    /// Pause after a right pick before the next question, seconds.
    float WaitBtweenQuestion() const { return _waitBtwQuestion; }
    /// Seconds taken off the clock for a wrong pick.
    int TimeReduction = 0;

    static void Describe(engine::FieldList<GameSettings>& fields);

private:
    int _maxCorrectAnswer = 0;
    int _correctScore = 0;
    int _incorrectScore = 0;
    float _waitBtwQuestion = 0;
};

}  // namespace game::FindTheDifference
