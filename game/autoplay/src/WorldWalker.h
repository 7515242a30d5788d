#pragma once

#include <optional>

#include "Hands.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {
struct RaycastHit;
}

namespace game {
class MovementController;
class NPC;
}  // namespace game

namespace game::autoplay {

/// Walks the avatar to a character as a player does: a tap on the character when it is on
/// screen (the avatar walks up and stops short of it), else the view re-centred on the avatar
/// and a tap on the floor toward the character; once the avatar stands by it, a tap on the
/// character asks for the interaction. World positions are projected with the map's camera.
class WorldWalker {
public:
    WorldWalker(engine::World& world, Hands& hands) : world_(world), hands_(hands) {}

    /// What one call did.
    enum class Move {
        /// Tapped the character while standing by it: the interaction window should open.
        TappedCharacter,
        /// Gave the avatar somewhere to walk, or re-centred the view.
        Walking,
        /// Nothing this frame: the avatar is still on its way, or the view still moves.
        Waiting,
        /// No camera or no avatar on this map.
        NoWay,
    };

    /// One step toward talking with `npc`; `now` is the game time.
    Move Approach(NPC& npc, double now);
    /// The avatar got nowhere on any of the last walks, whatever it was sent to.
    bool HeldFast() const { return heldFast_; }
    /// Forgets the walk under way (a new map, a new target).
    void Reset() {
        busyUntil_ = 0;
        retryAt_ = 0;
        side_ = 0;
        heldFast_ = false;
    }
    /// The avatar's position, when there is one.
    bool PlayerPosition(engine::Vec3& position) const;

private:
    /// The player's avatar of the loaded map (found once per map), or nullptr.
    MovementController* Avatar() const;
    bool AvatarWalking() const;
    bool OnSafeArea(engine::Vec3 screen) const;
    /// Taps the HUD's re-centre button; false when it is not shown.
    bool Recentre(double now);
    /// A screen point where a tap reaches the character (its own collider is the first the
    /// finger's ray meets), clear of the HUD.
    std::optional<engine::Vec2> AimAtCharacter(const NPC& npc) const;
    /// A screen point where a tap lands on the floor at `spot`, clear of the HUD.
    std::optional<engine::Vec2> AimAtFloor(engine::Vec3 spot) const;
    /// What a tap at that screen point meets first, as the game's own tap handling sees it.
    bool Reaches(engine::Vec2 screen, engine::RaycastHit& hit) const;
    /// Taps there for the avatar to walk to.
    Move Walk(engine::Vec2 screen, double now);

    engine::World& world_;
    Hands& hands_;
    /// Game time until which the last walk or re-centre is left to run its course.
    double busyUntil_ = 0;
    /// Game time before which a walk that got nowhere is not tried again.
    double retryAt_ = 0;
    /// Where the avatar stood at the last walk, and which side of the character it tries.
    engine::Vec3 lastPlayer_;
    int side_ = 0;
    bool heldFast_ = false;
    mutable engine::Ref<MovementController> avatar_;
};

}  // namespace game::autoplay
