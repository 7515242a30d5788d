// The find-the-difference game's designer fields and registered names.
#include "game/minigames/finddifference/FindTheDifferenceTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/finddifference/ButtonAnswer.h"
#include "game/minigames/finddifference/FindTheDifferenceManager.h"
#include "game/minigames/finddifference/GameSettings.h"

namespace game::FindTheDifference {

// Enter _incorrectScore and TimeReduction as positive amounts: the manager subtracts the score
// penalty and passes the time to Minigame::ReduceTime, so a negative penalty would add points.
void GameSettings::Describe(engine::FieldList<GameSettings>& fields) {
    fields.Add("_maxCorrectAnswer", &GameSettings::_maxCorrectAnswer);
    fields.Add("_correctScore", &GameSettings::_correctScore).Unit("points");
    fields.Add("_incorrectScore", &GameSettings::_incorrectScore).Unit("points");
    fields.Add("_waitBtwQuestion", &GameSettings::_waitBtwQuestion).Unit("seconds");
    fields.Add("TimeReduction", &GameSettings::TimeReduction).Unit("seconds");
}

// Only the two widgets are set by designers. The answer value arrives with each deal and the
// manager is looked up in Start.
void ButtonAnswer::Describe(engine::FieldList<ButtonAnswer>& fields) {
    fields.Add("_display", &ButtonAnswer::_display);
    fields.Add("_btn", &ButtonAnswer::_btn);
}

void FindTheDifferenceReferences::Describe(engine::FieldList<FindTheDifferenceReferences>& fields) {
    using R = FindTheDifferenceReferences;
    // The number of buttons sets the size of a deal: four buttons mean one right and three wrong
    // pictures.
    fields.Add("ButtonChoices", &R::ButtonChoices);
    fields.Add("QuestionSprites", &R::QuestionSprites);
    // Order matters, as pictures are paired by position. This list may be longer than
    // QuestionSprites; the extra pictures then serve only as wrong answers.
    fields.Add("AnswerSprites", &R::AnswerSprites);
    // A negative value makes CanDeal refuse the run.
    fields.Add("PicturesPerSet", &R::PicturesPerSet);
    fields.Add("CorrectSprite", &R::CorrectSprite);
    fields.Add("IncorrectSprite", &R::IncorrectSprite);
    fields.Add("QuestionImage", &R::QuestionImage);
    fields.Add("QuestionDescription", &R::QuestionDescription);
}

// The question and answer lists are not offered as fields, because Start clears them and
// Initialize fills them from the references.
void FindTheDifferenceManager::Describe(engine::FieldList<FindTheDifferenceManager>& fields) {
    fields.Add("_miniGame", &FindTheDifferenceManager::_miniGame);
    fields.Add("_reference", &FindTheDifferenceManager::_reference);
    fields.Add("_settings", &FindTheDifferenceManager::_settings);
}

}  // namespace game::FindTheDifference

namespace game {

// The prefix is part of the registered name. Content that names a component must use the full
// text, so changing a string here breaks such content even though the C++ still compiles.
void RegisterFindTheDifferenceTypes(engine::ComponentRegistry& registry) {
    using namespace FindTheDifference;
    registry.Register<FindTheDifferenceManager>("FindTheDifference.FindTheDifferenceManager");
    registry.Register<FindTheDifferenceReferences>("FindTheDifference.FindTheDifferenceReferences");
    registry.Register<GameSettings>("FindTheDifference.GameSettings");
    registry.Register<ButtonAnswer>("FindTheDifference.ButtonAnswer");
}

}  // namespace game
