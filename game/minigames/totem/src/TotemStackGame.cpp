// The totem stack minigame: staircase problems, taps and their scoring.
#include "game/minigames/totem/TotemStackGame.h"

#include <algorithm>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AudioManager.h"
#include "game/minigames/Minigame.h"

namespace game {

namespace {

// Runs a tapping game in which three columns must be stacked to dealt heights. The run
// controller's start callback deals a problem, button taps go to StackTotem, and an overshoot or a
// full solve starts a timed wait that ends in the next deal. tappedAmount, requiredAmount and
// stackReady share the column index, which also picks the column's five slots in TotemZone. The
// buttons go off for the wait and come back with the new problem; GameOver cancels a wait still
// running.
const engine::Color kOutline{128 / 255.f, 128 / 255.f, 128 / 255.f, 128 / 255.f};
const engine::Color kStacked{1, 1, 1, 1};
constexpr float kNextProblemSeconds = 1.5f;
// Shorter than kNextProblemSeconds: both start on the same failing tap, so the mark is gone about
// half a second before the next targets appear.
constexpr float kFailureMarkSeconds = 1;

engine::ui::Image* SlotImage(const engine::Ref<engine::SceneObject>& slot) {
    return slot ? slot->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

void TotemStackGame::Describe(engine::FieldList<TotemStackGame>& fields) {
    using T = TotemStackGame;
    fields.Add("TotemZone", &T::TotemZone);
    fields.Add("LeftTotemButton", &T::LeftTotemButton);
    fields.Add("MidTotemButton", &T::MidTotemButton);
    fields.Add("RightTotemButton", &T::RightTotemButton);
    fields.Add("incorrectBg", &T::incorrectBg);
    fields.Add("incorrectIcon", &T::incorrectIcon);
    fields.Add("containerSprites", &T::containerSprites);
}

void RegisterTotemTypes(engine::ComponentRegistry& registry) {
    registry.Register<TotemStackGame>("TotemStackGame");
}

void TotemStackGame::Awake() {
    MinigameComponent = Owner().GetComponent<Minigame>();
}

void TotemStackGame::Start() {
    engine::Ref<TotemStackGame> self(this);
    // The order fixes the column numbers: left 0, middle 1, right 2, matching the blocks of five
    // slots in TotemZone.
    const engine::Ref<engine::ui::Button>* buttons[kColumns] = {&LeftTotemButton, &MidTotemButton,
                                                                &RightTotemButton};
    for (int c = 0; c < kColumns; ++c) {
        if (*buttons[c]) {
            (*buttons[c])->onClick.AddListener([self, c] {
                if (self) {
                    self->StackTotem(c);
                }
            });
        }
    }
    if (MinigameComponent) {
        MinigameComponent->OnStartGame = [self] {
            if (self) {
                self->GenerateProblem();
            }
        };
        MinigameComponent->OnGameOver = [self] {
            if (self) {
                self->GameOver();
            }
        };
    }
    if (incorrectBg) {
        incorrectBg->SetActive(false);
    }
    if (incorrectIcon) {
        // Hidden by zero scale rather than by deactivating it, since ShowFailure grows it from
        // this scale to full size.
        incorrectIcon->GetTransform().SetLocalScale({0, 0, 0});
    }
    // One finger at a time: two quick taps on two columns must count as two taps.
    if (engine::Input::MultiTouchEnabled()) {
        engine::Input::SetMultiTouchEnabled(false);
        // Set only when multi-touch was on before, so OnDestroy does not switch on a setting that
        // was already off when this game started.
        switchedMultiTouchOff_ = true;
    }
}

void TotemStackGame::OnDestroy() {
    // The maps pinch-zoom with two fingers: leaving the game gives them back.
    if (switchedMultiTouchOff_) {
        engine::Input::SetMultiTouchEnabled(true);
    }
}

void TotemStackGame::GenerateProblem() {
    bool falling = engine::Random::Range(0, 2) == 1;
    allowTap = true;
    // Every slot goes back to an empty, hidden outline first; the loop over the columns then shows
    // just the slots below each target.
    for (const auto& slot : TotemZone) {
        if (engine::ui::Image* image = SlotImage(slot)) {
            image->sprite = {};
            image->color = kOutline;
        }
        if (slot) {
            slot->SetActive(false);
        }
    }
    // One above the highest level, because the upper bound of the integer Range is exclusive: the
    // first falling column draws from 1 to 5.
    int h = falling ? 6 : 1;
    for (int c = 0; c < kColumns; ++c) {
        h = std::max(h, 1);
        tappedAmount[c] = 0;
        stackReady[c] = false;
        if (falling) {
            // Each falling column is strictly lower than the one before until 1 is reached, for
            // example 4, 2, 1. At 1 the draw is skipped, as Range(1, 1) would have nothing to
            // choose from.
            h = h == 1 ? 1 : engine::Random::Range(1, h);
        } else {
            // A rising column may equal its left neighbour: after a 3 the draw is from 3 to 5, so
            // 3, 3, 5 is a valid staircase.
            h = engine::Random::Range(h, kLevels + 1);
        }
        requiredAmount[c] = h;
        for (int n = 0; n < h; ++n) {
            std::size_t index = static_cast<std::size_t>(c * kLevels + n);
            if (index < TotemZone.size() && TotemZone[index]) {
                TotemZone[index]->SetActive(true);
            }
        }
    }
    SetButtonsInteractable(true);
    engine::Log::Info("[Totem Stack] Problem " + std::to_string(requiredAmount[0]) + " " +
                      std::to_string(requiredAmount[1]) + " " + std::to_string(requiredAmount[2]));
}

void TotemStackGame::StackTotem(int baseIndex) {
    // Taps count only while a run is going; the index check protects the three arrays below.
    if (!MinigameComponent || MinigameComponent->IsGameOver() || baseIndex < 0 ||
        baseIndex >= kColumns) {
        return;
    }
    Minigame& run = *MinigameComponent;
    AudioManager* audio = AudioManager::Instance();
    int& tapped = tappedAmount[baseIndex];
    tapped += 1;
    // Reaching the target is fine and going past it fails: with a target of 3, the third tap marks
    // the column ready and a fourth ends the problem.
    if (tapped > requiredAmount[baseIndex]) {
        allowTap = false;
        run.combo = 0;
        if (audio) {
            audio->PlayPunishmentMinigameSfx();
        }
        ShowFailure();
        StartPrepareNext();
    } else {
        if (tapped == requiredAmount[baseIndex]) {
            stackReady[baseIndex] = true;
        }
        // Without any block pictures the tap still counts towards the target, but it gives neither
        // a sound nor a visible block.
        if (!containerSprites.empty()) {
            if (audio) {
                audio->PlayGeneralUIBtnClickSfx();
            }
            // Taps count from 1 and levels from 0: the third tap on the middle column fills slot 1
            // × 5 + 2 = 7.
            std::size_t slot =
                static_cast<std::size_t>(baseIndex * kLevels + std::max(tapped - 1, 0));
            if (slot < TotemZone.size()) {
                if (engine::ui::Image* image = SlotImage(TotemZone[slot])) {
                    int pick = engine::Random::Range(0, static_cast<int>(containerSprites.size()));
                    image->sprite = containerSprites[static_cast<std::size_t>(pick)];
                    image->color = kStacked;
                }
            }
        }
    }
    if (std::all_of(stackReady.begin(), stackReady.end(), [](bool ready) { return ready; })) {
        if (audio) {
            audio->PlayScoreGainMinigameSfx();
        }
        // Uses the combo from before this solve: with a combo of 2 the solve adds 120, and the
        // combo then becomes 3.
        run.score += 100 + 10 * run.combo;
        run.ShowScore();
        run.combo += 1;
        // Solved once: further taps in the gap do not score it again.
        stackReady.fill(false);
        StartPrepareNext();
    }
}

void TotemStackGame::GameOver() {
    if (prepareNext_.IsRunning()) {
        StopRoutine(prepareNext_);
    }
}

void TotemStackGame::ShowFailure() {
    if (incorrectBg) {
        incorrectBg->SetActive(true);
    }
    if (!incorrectIcon) {
        return;
    }
    // Copies for the completion handler, which runs a second later and tests each one again, so it
    // needs nothing from this component.
    engine::Ref<engine::SceneObject> backdrop = incorrectBg;
    engine::Ref<engine::SceneObject> icon = incorrectIcon;
    engine::Tween::Scale(incorrectIcon->GetTransform(), engine::Vec3{1, 1, 1}, kFailureMarkSeconds)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([backdrop, icon] {
            if (backdrop) {
                backdrop->SetActive(false);
            }
            if (icon) {
                icon->GetTransform().SetLocalScale({0, 0, 0});
            }
        });
}

void TotemStackGame::StartPrepareNext() {
    // At most one wait is pending: a new one replaces the old, otherwise two deals could follow
    // each other and wipe the player's first taps.
    if (prepareNext_.IsRunning()) {
        StopRoutine(prepareNext_);
    }
    prepareNext_ = StartRoutine(PrepareNext());
}

engine::Routine TotemStackGame::PrepareNext() {
    // Taps are shut out before the wait, and GenerateProblem lets them in again. If GameOver stops
    // the wait, the buttons stay off until the next run deals its first problem.
    SetButtonsInteractable(false);
    co_await engine::WaitSeconds{kNextProblemSeconds};
    GenerateProblem();
}

void TotemStackGame::SetButtonsInteractable(bool interactable) {
    for (const auto* button : {&LeftTotemButton, &MidTotemButton, &RightTotemButton}) {
        if (*button) {
            (*button)->SetInteractable(interactable);
        }
    }
}

}  // namespace game
