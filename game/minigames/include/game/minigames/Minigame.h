#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// The run controller of one minigame scene: the start panel with its tutorial pages, the
/// countdown clock, score and combo, pause (also by Escape), the sound and music switches,
/// the game-over panel with the coin reward, retry and exit. The scene's game controller hooks
/// in through the four callbacks and writes `score` and `combo` directly.
class Minigame : public engine::Component {
public:
    using Action = std::function<void()>;

    /// Designer fields: everything below that a scene sets (see Describe in the source).
    static void Describe(engine::FieldList<Minigame>& fields);

    /// Length of a run, in whole seconds.
    int GameDuration = 60;
    /// Seconds left in the current run.
    int CountDown = 0;
    /// Seconds left before CountDown drops by one.
    float tick = 0;
    int score = 0;
    int combo = 0;
    /// Bonus per combo step in AddScore.
    int comboMultiplier = 0;
    /// Coins added to every reward.
    int bonusCoin = 0;
    /// Music clip played while the scene is open.
    int bgmIndex = 0;
    /// Kept for designers; the reward formula has its own constant.
    float ScorePerCoin = 100;
    /// True when no run is in progress (also before the first one).
    bool isGameOver = true;
    int _curTutIndex = 0;

    engine::Ref<engine::ui::Text> scoreText;
    engine::Ref<engine::ui::Text> timeText;
    engine::Ref<engine::ui::Button> pauseButton;
    engine::Ref<engine::ui::Button> resumeButton;
    engine::Ref<engine::SceneObject> popupStart;
    engine::Ref<engine::ui::Button> startButton;
    engine::Ref<engine::SceneObject> popupGameOver;
    engine::Ref<engine::ui::Text> popupScoreText;
    engine::Ref<engine::ui::Text> popupCoinText;
    engine::Ref<engine::ui::Button> popupExitButton;
    engine::Ref<engine::SceneObject> popupPause;
    engine::Ref<engine::ui::Button> soundButton;
    engine::Ref<engine::ui::Button> musicButton;
    engine::Ref<engine::ui::Button> pauseQuitButton;
    engine::Ref<engine::ui::Image> TutorialImage;
    engine::Ref<engine::ui::Button> NextTut;
    engine::Ref<engine::ui::Button> PrevTut;
    /// Tutorial pages in reading order.
    std::vector<engine::ui::SpritePtr> TutorialSprites;
    engine::ui::SpritePtr soundSpriteOn;
    engine::ui::SpritePtr soundSpriteOff;
    engine::ui::SpritePtr musicSpriteOn;
    engine::ui::SpritePtr musicSpriteOff;
    engine::Ref<engine::ui::Button> retryButton;

    /// Set by the scene's game controller; each may be empty. OnStartGame runs at the end of
    /// every StartGame, OnGameOver inside GameOver before the reward is computed.
    Action OnStartGame;
    Action OnGameOver;
    Action OnPaused;
    Action OnResume;

    bool isPaused = false;
    /// The last panel animation; one handle for all panels, so overlapping requests drop.
    engine::Tween tween;

    bool IsGameOver() const { return isGameOver; }
    bool IsPaused() const { return isPaused; }

    /// Begins a run: full clock, score and combo 0.
    void StartGame();
    /// Toggles pause; before the first run and after game over only the panel toggles.
    void Pause();
    /// Ends the run, shows the game-over panel and credits the coins.
    void GameOver();
    /// Ten coins per started block of 300 points once 100 points are reached.
    static int ScoreToCoin(int score);
    /// score += value + combo × comboMultiplier; the combo follows the sign of `value`.
    void AddScore(int value, bool addCombo);
    /// Takes seconds off the clock (not below 0); the next whole-second step then ends the run.
    void ReduceTime(int sec);
    void ResetCombo() { combo = 0; }
    /// Opens (vertical scale to 1) or closes (to 0, then hidden) a panel in 0.25 s; ignored
    /// while the previous panel animation still plays.
    void TogglePopup(engine::SceneObject& target, bool toOpen);
    void OnNextTutorial();
    void OnPrevTutorial();
    /// The switch images follow the music and sound settings.
    void UpdateSettingButtons();
    /// Writes `score` into scoreText (controllers call it after changing the score).
    void ShowScore();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTime();
    void ShowTutorialPage();
    void Exit();

    bool backActionPushed_ = false;
    int shownScore_ = 0;
};

}  // namespace game
