#pragma once

#include <optional>
#include <string>

#include "Hands.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/autoplay/RunSummary.h"

namespace game {
class PuzzlePiece;
}

namespace game::autoplay {

/// One simple way of playing each minigame, through taps and drags on its widgets: start the
/// run, play until the clock ends it, read the score off the game-over panel and leave.
class MinigameStrategies {
public:
    MinigameStrategies(engine::World& world, Hands& hands) : world_(world), hands_(hands) {}

    /// One step in the minigame scene `id` at game time `now`. Gives the result once, when
    /// the bot taps the game-over panel's exit.
    std::optional<MinigameResult> Play(const std::string& id, double now);
    /// A new minigame scene starts with a fresh state.
    void Reset();

private:
    void PlayPuzzle();
    void PlayTotem();
    void PlayTrain();
    void PlayMagnetShip();
    void PlayFindTheDifference();

    engine::World& world_;
    Hands& hands_;
    /// Game time before which the bot does not act again (animations, a drag's result).
    double nextMove_ = 0;
    bool left_ = false;
    int moves_ = 0;
    /// The puzzle piece tried last and how many places were tried for it.
    engine::Ref<PuzzlePiece> triedPiece_;
    int placesTried_ = 0;
};

}  // namespace game::autoplay
