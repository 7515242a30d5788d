// The run of a minigame: panels, clock, pause, reward.
#include "game/minigames/Minigame.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ButtonManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/hud/PanelAnimation.h"
#include "game/minigames/MinigameManager.h"

namespace game {

namespace {

// Drives one run of a minigame, from the start panel through clock, score and pause to the result
// panel and its coin reward. Start wires the buttons; StartGame resets the run and then calls
// OnStartGame, where the actual game sets itself up. Update counts down while the run is neither
// paused nor over, and calls GameOver when the time is up; a game may also call GameOver itself.
// The panels share a single tween, which decides whether a request to open or close one is
// accepted.
constexpr float kPanelSeconds = 0.25f;
constexpr float kScorePunch = 1.35f;
constexpr float kScorePunchSeconds = 0.3f;

// Buttons are optional: a scene that leaves one unset simply gets no listener.
void Bind(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    if (button) {
        button->onClick.AddListener(std::move(action));
    }
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayGeneralUIBtnClickSfx();
    }
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void ShowSwitch(const engine::Ref<engine::ui::Button>& button, bool on,
                const engine::ui::SpritePtr& onSprite, const engine::ui::SpritePtr& offSprite) {
    if (!button) {
        return;
    }
    if (auto* image = button->Owner().GetComponent<engine::ui::Image>()) {
        image->sprite = on ? onSprite : offSprite;
    }
}

}  // namespace

void Minigame::Start() {
    // Callbacks hold a Ref: a button that outlives the run never calls into a dead component.
    engine::Ref<Minigame> self(this);
    // Turns a member function into a button action that does nothing once this component is gone.
    auto call = [self](void (Minigame::*operation)()) {
        return [self, operation] {
            if (self) {
                (self.Get()->*operation)();
            }
        };
    };
    Bind(pauseButton, call(&Minigame::Pause));
    // Pause toggles, so the same operation serves the pause and the resume button.
    Bind(resumeButton, call(&Minigame::Pause));
    Bind(startButton, call(&Minigame::StartGame));
    Bind(retryButton, call(&Minigame::StartGame));
    // The exit buttons are bound only if the manager is already registered when this runs; it
    // registers itself in its own Start.
    if (GameManager::Instance().MinigameManager) {
        Bind(popupExitButton, call(&Minigame::Exit));
        Bind(pauseQuitButton, call(&Minigame::Exit));
    }
    Bind(soundButton, [self] {
        if (AudioManager* audio = AudioManager::Instance(); audio && self) {
            // The icons are refreshed from the callback handed to the audio manager, not right
            // after the call.
            audio->ToggleSFX([self] {
                if (self) {
                    self->UpdateSettingButtons();
                }
            });
        }
    });
    Bind(musicButton, [self] {
        if (AudioManager* audio = AudioManager::Instance(); audio && self) {
            audio->ToggleBGM([self] {
                if (self) {
                    self->UpdateSettingButtons();
                }
            });
        }
    });
    Bind(NextTut, call(&Minigame::OnNextTutorial));
    Bind(PrevTut, call(&Minigame::OnPrevTutorial));

    _curTutIndex = 0;
    if (TutorialSprites.empty()) {
        engine::Log::Warning("WARNING NO TUTORIAL AVAILABLE");
        SetInteractable(NextTut, false);
        SetInteractable(PrevTut, false);
    } else {
        ShowTutorialPage();
        SetInteractable(NextTut, true);
        SetInteractable(PrevTut, true);
    }
    UpdateSettingButtons();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayBGM(bgmIndex);
    }
}

void Minigame::OnEnable() {
    // Escape is this scene's pause key: the quit question behind it must not open as well.
    if (ButtonManager* buttons = ButtonManager::Instance()) {
        buttons->RegisterBackAction([] {});
        backActionPushed_ = true;
    }
}

void Minigame::OnDisable() {
    // The flag makes sure that this removes a back action only if OnEnable pushed one, and not an
    // entry that belongs to someone else.
    if (backActionPushed_) {
        if (ButtonManager* buttons = ButtonManager::Instance()) {
            buttons->UnregisterBackAction();
        }
        backActionPushed_ = false;
    }
}

void Minigame::Update() {
    if (engine::Input::GetKeyUp(engine::Key::Escape)) {
        Pause();
    }
    if (isGameOver || isPaused) {
        return;
    }
    // Counts whole seconds. With frames of 0.4 s, tick goes 0.6, 0.2, then below zero and is set
    // to 0; that frame takes one off CountDown and sets tick back to 1. The overshoot of 0.2 s is
    // not carried over.
    if (tick > 0) {
        tick -= engine::Time::DeltaTime();
        if (tick < 0) {
            tick = 0;
        }
        if (tick > 0) {
            return;
        }
    }
    // ReduceTime may already have brought CountDown to 0, so the result is clamped, and the run
    // then ends on this tick.
    CountDown = std::max(0, CountDown - 1);
    ShowTime();
    if (CountDown == 0) {
        GameOver();
    } else {
        tick = 1;
    }
}

void Minigame::StartGame() {
    if (popupStart) {
        TogglePopup(*popupStart, false);
    }
    // The result panel is closed by hand because TogglePopup refuses a request while a tween
    // plays, and the start panel's closing may just have begun. The zero height leaves the panel
    // folded for its next opening.
    if (popupGameOver) {
        engine::Transform& t = popupGameOver->GetTransform();
        t.SetLocalScale({t.LocalScale().x, 0, t.LocalScale().z});
        popupGameOver->SetActive(false);
    }
    isGameOver = false;
    tick = 1;
    score = 0;
    CountDown = GameDuration;
    combo = 0;
    ShowTime();
    ShowScore();
    PlayClick();
    // Comes after the reset because the handler depends on it: PuzzleField spawns no piece while
    // the run still counts as over.
    if (OnStartGame) {
        OnStartGame();
    }
}

// After the end of a run this still toggles the flag and the panel, but plays no click and
// notifies nobody.
void Minigame::Pause() {
    isPaused = !isPaused;
    if (popupPause) {
        TogglePopup(*popupPause, isPaused);
    }
    if (isGameOver) {
        return;
    }
    PlayClick();
    const Action& callback = isPaused ? OnPaused : OnResume;
    if (callback) {
        callback();
    }
}

// Each call pays out coins, so callers must check that the run is not over yet, as Update and
// PuzzleField::CheckGameOver do.
void Minigame::GameOver() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOpenResultMinigameSfx();
    }
    isGameOver = true;
    if (popupGameOver) {
        TogglePopup(*popupGameOver, true);
    }
    if (OnGameOver) {
        OnGameOver();
    }
    // TogglePopup does nothing while another panel's tween is playing, so the result panel is
    // activated here in any case.
    if (popupGameOver) {
        popupGameOver->SetActive(true);
    }
    Write(popupScoreText, std::to_string(score));
    int coins = ScoreToCoin(score) + bonusCoin;
    Write(popupCoinText, "+" + std::to_string(coins));
    // Without a progress manager the coins go straight into the game data, both to the balance and
    // to the running total.
    if (ProgressManager* progress = GameManager::Instance().ProgressManager.Get()) {
        progress->AddCoins(std::to_string(coins));
    } else {
        GameData& model = GameData::Instance();
        model.Coins += coins;
        model.CoinObtained += coins;
    }
}

// Pays 10 coins for each started group of three full hundreds. A score of 99 gives 0, 100 to 399
// give 10, and 400 gives (4 + 2) / 3 * 10 = 20.
int Minigame::ScoreToCoin(int score) {
    int hundreds = score / 100;
    // A negative score never costs coins.
    return hundreds <= 0 ? 0 : (hundreds + 2) / 3 * 10;
}

// The bonus uses the combo as it was before this call. With combo 2 and a multiplier of 10, a
// value of 50 adds 70 and then raises the combo to 3. A negative value lowers the combo by one;
// zero leaves it unchanged.
void Minigame::AddScore(int value, bool addCombo) {
    score += value + combo * comboMultiplier;
    if (addCombo) {
        combo += (value > 0) - (value < 0);
    }
    ShowScore();
}

// Reaching 0 here does not end the run by itself; Update does that on its next tick.
void Minigame::ReduceTime(int sec) {
    CountDown = std::max(0, CountDown - sec);
    ShowTime();
}

// Requests made while the shared tween plays are dropped, not queued, so callers that need a
// certain end state must set it themselves. A panel already in the wanted state is left alone.
void Minigame::TogglePopup(engine::SceneObject& target, bool toOpen) {
    if (tween.IsPlaying()) {
        return;
    }
    if (toOpen) {
        if (target.ActiveSelf()) {
            return;
        }
        tween = OpenVertically(target, kPanelSeconds, engine::Ease::OutCubic);
    } else {
        if (!target.ActiveSelf()) {
            return;
        }
        tween = CloseVertically(target, kPanelSeconds, engine::Ease::OutCubic, *this);
    }
}

void Minigame::OnNextTutorial() {
    if (TutorialSprites.empty()) {
        return;
    }
    _curTutIndex = (_curTutIndex + 1) % static_cast<int>(TutorialSprites.size());
    PlayClick();
    ShowTutorialPage();
}

void Minigame::OnPrevTutorial() {
    if (TutorialSprites.empty()) {
        return;
    }
    int count = static_cast<int>(TutorialSprites.size());
    // Adding count first keeps the remainder from going negative: with three pages, page 0 leads
    // to (0 + 3 - 1) % 3 = 2.
    _curTutIndex = (_curTutIndex + count - 1) % count;
    PlayClick();
    ShowTutorialPage();
}

void Minigame::UpdateSettingButtons() {
    // Without an audio manager both switches show their "on" sprite.
    AudioManager* audio = AudioManager::Instance();
    ShowSwitch(musicButton, !audio || audio->MusicOn(), musicSpriteOn, musicSpriteOff);
    ShowSwitch(soundButton, !audio || audio->SoundOn(), soundSpriteOn, soundSpriteOff);
}

void Minigame::ShowScore() {
    Write(scoreText, std::to_string(score));
    // A gain makes the number jump, so that a glance tells it counted.
    if (scoreText && score > shownScore_) {
        engine::Transform& t = scoreText->GetTransform();
        t.SetLocalScale({kScorePunch, kScorePunch, 1});
        engine::Tween::Scale(t, engine::Vec3{1, 1, 1}, kScorePunchSeconds)
            .SetEase(engine::Ease::OutBack);
    }
    // Stored on losses too, so the next gain is measured from the lower number: after a drop from
    // 200 to 150, a rise to 160 makes the number jump again.
    shownScore_ = score;
}

void Minigame::ShowTime() {
    Write(timeText, std::to_string(CountDown));
}

// Expects at least one tutorial sprite; the callers check for an empty list first.
void Minigame::ShowTutorialPage() {
    if (TutorialImage) {
        TutorialImage->sprite = TutorialSprites[static_cast<std::size_t>(_curTutIndex)];
    }
}

void Minigame::Exit() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayBGM(0);
    }
    // The time scale outlasts this scene, so a slowed or stopped clock is restored before the
    // change.
    if (engine::Time::TimeScale() < 1) {
        engine::Time::SetTimeScale(1);
    }
    if (MinigameManager* manager = GameManager::Instance().MinigameManager.Get()) {
        manager->ExitMinigame();
    }
}

}  // namespace game
