#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"

namespace engine {
class ComponentRegistry;
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace game {

class Minigame;

/// The totem stack: three columns show target heights of 1 to 5 blocks as a staircase; a tap
/// on a column's button stacks one block there. All three exactly at their targets solves the
/// problem (100 + 10 × combo); one tap too many on any column fails it and resets the combo.
/// Lives on the object of the scene's Minigame.
class TotemStackGame : public engine::Component {
public:
    /// Columns side by side, and the highest stack of one column.
    static constexpr int kColumns = 3;
    static constexpr int kLevels = 5;

    /// Designer fields: TotemZone, the three buttons, incorrectBg, incorrectIcon,
    /// containerSprites.
    static void Describe(engine::FieldList<TotemStackGame>& fields);

    /// The run controller on the same object.
    engine::Ref<Minigame> MinigameComponent;
    /// The 15 slots: level n of column c is entry c × 5 + n (level 0 at the bottom).
    std::vector<engine::Ref<engine::SceneObject>> TotemZone;
    engine::Ref<engine::ui::Button> LeftTotemButton;
    engine::Ref<engine::ui::Button> MidTotemButton;
    engine::Ref<engine::ui::Button> RightTotemButton;
    std::array<int, kColumns> requiredAmount{};
    std::array<int, kColumns> tappedAmount{};
    std::array<bool, kColumns> stackReady{};
    /// Failure backdrop and mark.
    engine::Ref<engine::SceneObject> incorrectBg;
    engine::Ref<engine::SceneObject> incorrectIcon;
    /// Block pictures, one drawn at random per stacked block.
    std::vector<engine::ui::SpritePtr> containerSprites;
    /// Set on each new problem, cleared on failure.
    bool allowTap = false;

    /// Deals a new staircase of targets and shows its outlines.
    void GenerateProblem();
    /// One tap on column `baseIndex` (0 left, 1 middle, 2 right).
    void StackTotem(int baseIndex);
    /// Stops a pending next problem once the run has ended.
    void GameOver();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Buttons off, a pause, then the next problem.
    engine::Routine PrepareNext();
    void StartPrepareNext();
    void SetButtonsInteractable(bool interactable);
    void ShowFailure();

    engine::RoutineHandle prepareNext_;
    /// Whether this game switched multi-touch off (and so switches it on again when it goes).
    bool switchedMultiTouchOff_ = false;
};

/// Lets content files use TotemStackGame.
void RegisterTotemTypes(engine::ComponentRegistry& registry);

}  // namespace game
