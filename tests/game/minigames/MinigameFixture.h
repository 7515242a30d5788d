#pragma once

#include <string>

#include "HudFixture.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiQuery.h"
#include "game/core/GameManager.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/MinigameManager.h"

namespace game::testing {

/// The real game headless, started as scripts/play starts it, with a minigame opened from the
/// office through the minigame manager; fresh data and preferences folders.
class MinigameTest : public HudTest {
protected:
    MinigameTest() { engine::Random::InitState(7); }

    /// Starts the game, opens minigame `id` and steps until its scene shows and the loading
    /// cover has gone.
    void Open(const std::string& id) {
        StartGame();
        ASSERT_TRUE(Manager().MinigameManager);
        Manager().MinigameManager->LoadMinigame(id);
        auto opened = runner.StepUntil([this] { return Run() != nullptr; }, 400);
        ASSERT_TRUE(opened) << opened.Message();
        runner.StepSeconds(2);
    }

    /// The minigame scene's run controller, or nullptr while none is loaded.
    Minigame* Run() {
        engine::SceneObject* root = engine::ui::UiQuery::Find(world, "Minigame");
        return root ? root->GetComponent<Minigame>() : nullptr;
    }
    /// Taps "Mulai" and lets the start panel close.
    void StartRun() {
        Tap("startButton");
        runner.StepSeconds(0.5f);
        ASSERT_FALSE(Run()->IsGameOver());
    }
};

}  // namespace game::testing
