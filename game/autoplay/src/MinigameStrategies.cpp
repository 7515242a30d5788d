// A simple strategy per minigame, played with taps and drags.
#include "MinigameStrategies.h"

#include <vector>

#include "Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/finddifference/ButtonAnswer.h"
#include "game/minigames/finddifference/FindTheDifferenceManager.h"
#include "game/minigames/magnetship/GameManager.h"
#include "game/minigames/puzzle/PuzzleField.h"
#include "game/minigames/puzzle/PuzzleFieldTile.h"
#include "game/minigames/puzzle/PuzzlePiece.h"
#include "game/minigames/totem/TotemStackGame.h"
#include "game/minigames/train/Junction.h"

namespace game::autoplay {

namespace UiQuery = engine::ui::UiQuery;

namespace {

/// Seconds between two moves of a strategy, and after a tap on a panel.
constexpr double kTapPause = 0.1;
// Pauses count from the moment a gesture is queued, not from its end, so a drag's 12 frames use up
// part of this one.
constexpr double kDragPause = 0.4;
constexpr double kSwitchPause = 2.5;
constexpr int kDragFrames = 10;

std::optional<engine::Vec2> Centre(const engine::SceneObject* object) {
    return Screen::Tappable(object);
}

}  // namespace

// The bot calls this when it enters another minigame scene. Without it `left_` would stay set and
// the next game's result would never be returned.
void MinigameStrategies::Reset() {
    nextMove_ = 0;
    left_ = false;
    moves_ = 0;
    triedPiece_ = nullptr;
    placesTried_ = 0;
}

std::optional<MinigameResult> MinigameStrategies::Play(const std::string& id, double now) {
    Minigame* game = world_.FindObjectOfType<Minigame>();
    // Calls before `nextMove_` change nothing, which gives the last move time to show in the
    // game's state.
    if (!game || now < nextMove_) {
        return std::nullopt;
    }
    if (game->popupGameOver && UiQuery::IsShown(*game->popupGameOver)) {
        auto exit = game->popupExitButton ? Centre(&game->popupExitButton->Owner()) : std::nullopt;
        if (!exit) {
            return std::nullopt;
        }
        // Tapped again while the panel still opens and the tap does not take.
        hands_.Tap(*exit);
        nextMove_ = now + kDragPause;
        // The exit may be tapped several times, but the result goes out with the first tap only,
        // so the bot counts each game once.
        if (left_) {
            return std::nullopt;
        }
        left_ = true;
        return MinigameResult{
            id, game->popupScoreText ? UiQuery::TextOf(game->popupScoreText->Owner()) : "",
            game->popupCoinText ? UiQuery::TextOf(game->popupCoinText->Owner()) : ""};
    }
    // Game over without its panel on screen is taken as a game waiting to start. The pause applies
    // even when there is no start button to tap yet.
    if (game->IsGameOver()) {
        if (auto start = game->startButton ? Centre(&game->startButton->Owner()) : std::nullopt) {
            hands_.Tap(*start);
        }
        nextMove_ = now + kDragPause;
        return std::nullopt;
    }
    // The short pause remains only for the totem game; the other branches replace it with a longer
    // one after their move.
    nextMove_ = now + kTapPause;
    // The game is recognised by which of its objects exists, not by `id`. The train has no check
    // of its own and takes whatever is left.
    if (PuzzleField::Instance()) {
        PlayPuzzle();
        nextMove_ = now + kDragPause;
    } else if (world_.FindObjectOfType<TotemStackGame>()) {
        PlayTotem();
    } else if (FindTheDifference::FindTheDifferenceManager::Instance()) {
        PlayFindTheDifference();
        nextMove_ = now + kDragPause;
    } else if (MagnetShip::GameManager::Instance()) {
        PlayMagnetShip();
        nextMove_ = now + kSwitchPause;
    } else {
        PlayTrain();
        nextMove_ = now + kSwitchPause;
    }
    return std::nullopt;
}

void MinigameStrategies::PlayPuzzle() {
    PuzzleField& field = *PuzzleField::Instance();
    PuzzlePiece* piece = field.spawnedPuzzlePiece.Get();
    auto from = piece ? Centre(&piece->Owner()) : std::nullopt;
    if (!from) {
        return;
    }
    // The count of places belongs to one piece: the same piece seen again means the last drop did
    // not take, so the count goes on, while a new piece starts from the first place.
    if (triedPiece_ != piece) {
        triedPiece_ = piece;
        placesTried_ = 0;
    }
    // The 3 × 3 windows where the piece's squares meet only free tiles, in the field's own
    // order; a drop that does not take (the piece came back) tries the next one.
    auto filled = [&field](int row, int column) {
        // Tiles are stored row by row, ten to a row. A missing tile counts as filled, so no square
        // of a piece is planned onto it.
        auto index = static_cast<std::size_t>(row * 10 + column);
        return index >= field.fieldObjects.size() || !field.fieldObjects[index] ||
               field.fieldObjects[index]->isFilled;
    };
    auto shape = [piece](int j) {
        // A row the piece does not define has no squares and fits anywhere.
        return static_cast<std::size_t>(j) < piece->TileIdentity.size() ? piece->TileIdentity[j]
                                                                        : 0;
    };
    std::vector<int> places;
    for (int top = 0; top + 3 < 10; ++top) {
        // `right` is the window's rightmost column; stopping at 2 keeps its leftmost, `right - 2`,
        // at 0 or above.
        for (int right = 9; right >= 2; --right) {
            bool fits = true;
            for (int j = 0; j < 3 && fits; ++j) {
                // One bit per column, with 1 for the rightmost and 4 for the leftmost. If only the
                // left tile is filled the mask is 4: a piece row of 3 fits, since 4 & 3 is 0, but
                // a row of 6 does not.
                int mask = (filled(top + j, right) ? 1 : 0) | (filled(top + j, right - 1) ? 2 : 0) |
                           (filled(top + j, right - 2) ? 4 : 0);
                fits = (mask & shape(j)) == 0;
            }
            if (fits) {
                // Stores the index of the window's middle tile, where the piece is dropped: top 0
                // and right 9 give 18, which is row 1, column 8.
                places.push_back((top + 1) * 10 + right - 1);
            }
        }
    }
    // At most eight places are tried for a piece, fewer when fewer fit. The count then restarts,
    // so without a tappable refresh button the same piece goes through its places again.
    if (placesTried_ >= static_cast<int>(places.size()) || placesTried_ >= 8) {
        // Nowhere to go: a fresh piece for a few points.
        if (auto refresh =
                field.refreshButton ? Centre(&field.refreshButton->Owner()) : std::nullopt) {
            hands_.Tap(*refresh);
        }
        placesTried_ = 0;
        return;
    }
    // The count moves on as the place is chosen, before the drop is known to take. The list is
    // rebuilt on each call, and on an unchanged field it comes out the same, so the count still
    // points to the next untried place.
    const auto& tile = field.fieldObjects[static_cast<std::size_t>(places[placesTried_++])];
    if (auto rect = tile ? UiQuery::ScreenRect(tile->Owner()) : std::nullopt) {
        hands_.Drag(*from, rect->Center(), kDragFrames);
    }
}

void MinigameStrategies::PlayTotem() {
    TotemStackGame& totem = *world_.FindObjectOfType<TotemStackGame>();
    if (!totem.allowTap) {
        return;
    }
    const engine::Ref<engine::ui::Button>* buttons[] = {
        &totem.LeftTotemButton, &totem.MidTotemButton, &totem.RightTotemButton};
    // One tap a call, left to right: with 2, 1, 0 tapped of 2, 3, 1 required, the middle button is
    // next. A button that cannot be tapped now is passed over.
    for (std::size_t c = 0; c < 3; ++c) {
        if (totem.tappedAmount[c] < totem.requiredAmount[c] && *buttons[c]) {
            if (auto at = Centre(&(*buttons[c])->Owner())) {
                hands_.Tap(*at);
                return;
            }
        }
    }
}

void MinigameStrategies::PlayFindTheDifference() {
    auto& manager = *FindTheDifference::FindTheDifferenceManager::Instance();
    if (manager.LockButton || !manager.References()) {
        return;
    }
    for (const auto& choice : manager.References()->ButtonChoices) {
        if (choice && choice->AnswerValue() == manager.CurQuestion().AnswerVal) {
            if (auto at = Centre(&choice->Owner())) {
                hands_.Tap(*at);
            }
            // Ends at the first matching choice even if it could not be tapped; a later call tries
            // it again.
            return;
        }
    }
}

void MinigameStrategies::PlayTrain() {
    // Throws the switches in turn, so that the trains take every lane now and then.
    std::vector<Junction*> switches;
    for (Junction* junction : world_.FindObjectsOfType<Junction>()) {
        // Junctions with a single way have nothing to switch. Testing the centre here is also what
        // allows it to be dereferenced for the tap below.
        if (junction->availableJunction.size() > 1 && Centre(&junction->Owner())) {
            switches.push_back(junction);
        }
    }
    if (!switches.empty()) {
        // The running count picks the switch: with three in the list, move 4 throws the one at
        // index 1.
        Junction* next = switches[static_cast<std::size_t>(moves_++) % switches.size()];
        hands_.Tap(*Centre(&next->Owner()));
    }
}

void MinigameStrategies::PlayMagnetShip() {
    // Holds the pointer from one magnet to the next, pulling the ship along the row.
    std::vector<engine::Vec2> magnets;
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject* magnet = UiQuery::Find(world_, "Magnet" + std::to_string(i));
        // Hidden magnets are left out, so neighbours in the list need not have consecutive
        // numbers.
        if (magnet && UiQuery::IsShown(*magnet)) {
            if (auto rect = UiQuery::ScreenRect(*magnet)) {
                magnets.push_back(rect->Center());
            }
        }
    }
    if (magnets.size() >= 2) {
        // The last magnet has no successor, so four magnets give the starts 0, 1, 2 and then 0
        // again. The check for two magnets also keeps the divisor above zero.
        std::size_t from = static_cast<std::size_t>(moves_++) % (magnets.size() - 1);
        hands_.Drag(magnets[from], magnets[from + 1], kDragFrames);
    }
}

}  // namespace game::autoplay
