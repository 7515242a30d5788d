// The framework's designer fields and its component types for content files.
#include "game/minigames/MinigameTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/UIObjectPanner.h"

namespace game {

// Lists the configurable members of the minigame framework under text names, and registers its
// component types so that content files can name them. The values are read mostly by Minigame and
// MinigameManager when a scene or a run starts.
void Minigame::Describe(engine::FieldList<Minigame>& fields) {
    using M = Minigame;
    fields.Add("GameDuration", &M::GameDuration).Range(1, 3600).Unit("seconds");
    // Applies to scores added through AddScore; PuzzleField::AwardLine adds its own fixed 10
    // points per combo step.
    fields.Add("comboMultiplier", &M::comboMultiplier);
    // Added on top of the coins for the score, so a run that ends with score 0 still pays it.
    fields.Add("bonusCoin", &M::bonusCoin);
    fields.Add("bgmIndex", &M::bgmIndex);
    fields.Add("ScorePerCoin", &M::ScorePerCoin);
    fields.Add("scoreText", &M::scoreText);
    fields.Add("timeText", &M::timeText);
    fields.Add("pauseButton", &M::pauseButton);
    fields.Add("resumeButton", &M::resumeButton);
    fields.Add("popupStart", &M::popupStart);
    fields.Add("startButton", &M::startButton);
    fields.Add("popupGameOver", &M::popupGameOver);
    fields.Add("popupScoreText", &M::popupScoreText);
    fields.Add("popupCoinText", &M::popupCoinText);
    fields.Add("popupExitButton", &M::popupExitButton);
    fields.Add("popupPause", &M::popupPause);
    fields.Add("soundButton", &M::soundButton);
    fields.Add("musicButton", &M::musicButton);
    fields.Add("pauseQuitButton", &M::pauseQuitButton);
    fields.Add("TutorialImage", &M::TutorialImage);
    fields.Add("NextTut", &M::NextTut);
    fields.Add("PrevTut", &M::PrevTut);
    // Leaving this empty disables both tutorial buttons.
    fields.Add("TutorialSprites", &M::TutorialSprites);
    fields.Add("soundSpriteOn", &M::soundSpriteOn);
    fields.Add("soundSpriteOff", &M::soundSpriteOff);
    fields.Add("musicSpriteOn", &M::musicSpriteOn);
    fields.Add("musicSpriteOff", &M::musicSpriteOff);
    fields.Add("retryButton", &M::retryButton);
}

// ID is the key that LoadMinigame looks up. Entries with an empty ID are skipped, and of two with
// the same ID the first one counts. SceneName must name a loadable scene, or LoadMinigame refuses
// the entry.
void MinigameManager::Configuration::Describe(engine::FieldList<Configuration>& fields) {
    fields.Add("ID", &Configuration::ID);
    fields.Add("Name", &Configuration::Name);
    fields.Add("SceneName", &Configuration::SceneName);
}

void MinigameManager::Describe(engine::FieldList<MinigameManager>& fields) {
    // Copied into a dictionary once, in Start; later changes to this list do not reach
    // LoadMinigame.
    fields.Add("Configs", &MinigameManager::Configs);
}

void UIObjectPanner::Describe(engine::FieldList<UIObjectPanner>& fields) {
    fields.Add("AllowPanning", &UIObjectPanner::AllowPanning);
    fields.Add("Speed", &UIObjectPanner::Speed);
}

void RegisterMinigameTypes(engine::ComponentRegistry& registry) {
    registry.Register<Minigame>("Minigame");
    registry.Register<MinigameManager>("MinigameManager");
    registry.Register<UIObjectPanner>("UIObjectPanner");
}

}  // namespace game
