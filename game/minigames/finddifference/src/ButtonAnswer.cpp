// One answer button of the find-the-difference game.
#include "game/minigames/finddifference/ButtonAnswer.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AudioManager.h"
#include "game/minigames/finddifference/FindTheDifferenceManager.h"

namespace game::FindTheDifference {

// The manager registers itself in Awake, so it can be looked up here. If none is found,
// OnAnswerClicked ignores clicks.
void ButtonAnswer::Start() {
    _manager = FindTheDifferenceManager::Instance();
    if (_btn) {
        _btn->onClick.AddListener([this] { OnAnswerClicked(); });
    }
}

engine::ui::Button* ButtonAnswer::GetButton() const {
    return _btn.Get();
}

// Undoes what a pick did to the button: the new picture replaces the mark and clicks are accepted
// again.
void ButtonAnswer::UpdateAnswerData(const Choice& newData) {
    if (_display) {
        _display->sprite = newData.Sprite;
    }
    _answerValue = newData.AnswerVal;
    if (_btn) {
        _btn->SetInteractable(true);
    }
}

void ButtonAnswer::ShowMark(const engine::ui::SpritePtr& sprite) {
    if (_display) {
        _display->sprite = sprite;
    }
}

// Compares positions, not pictures: with question 6 showing, only a button holding answer value 6
// is right. A wrong pick leaves the other buttons usable, so the player can try again on the same
// question.
void ButtonAnswer::OnAnswerClicked() {
    FindTheDifferenceManager* manager = _manager.Get();
    if (!manager || manager->LockButton) {
        return;
    }
    // Disabled before scoring, so a wrong button cannot be charged twice in one deal;
    // UpdateAnswerData enables it again.
    if (_btn) {
        _btn->SetInteractable(false);
    }
    AudioManager* audio = AudioManager::Instance();
    if (manager->CurQuestion().AnswerVal == _answerValue) {
        if (audio) {
            audio->PlayScoreGainMinigameSfx();
        }
        ShowMark(manager->CorrectSprite());
        manager->AddScore();
        manager->StartRoutine(manager->DelayOnCorrectAnswer());
    } else {
        if (audio) {
            audio->PlayPunishmentMinigameSfx();
        }
        ShowMark(manager->IncorrectSprite());
        manager->ReduceScore();
        manager->ReduceTime();
    }
}

}  // namespace game::FindTheDifference
