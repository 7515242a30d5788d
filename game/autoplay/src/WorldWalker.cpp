// Walking up to a character through taps on the world.
#include "WorldWalker.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiQuery.h"
#include "game/world/MovementController.h"
#include "game/world/NPC.h"
#include "game/world/NPCPerception.h"

namespace game::autoplay {

namespace {

/// Heights above a character's feet that a tap on it aims at: the middle of its body first.
constexpr float kBodyHeights[] = {0.9f, 1.4f, 0.4f, 1.7f};
constexpr engine::Vec3 kBodySides[] = {
    {0, 0, 0}, {0.3f, 0, 0}, {-0.3f, 0, 0}, {0, 0, 0.3f}, {0, 0, -0.3f}};
/// Metres from a character's feet where the bot sends the avatar, nearest first, in
/// kDirections directions kTurn radians apart; a floor tap counts when the finger's ray meets
/// the floor this close to the spot meant.
constexpr float kStepsFromCharacter[] = {1.2f, 1.8f};
constexpr int kDirections = 8;
constexpr float kTurn = 0.785398f;
constexpr float kFloorTolerance = 0.75f;
/// Seconds a tap on the floor or a character is given before the bot looks again, and a
/// re-centre of the view.
constexpr double kWalkSeconds = 6;
constexpr double kRecentreSeconds = 1.1;
/// Part of the shorter screen side a floor tap lies from the avatar.
constexpr float kStride = 0.3f;
/// Metres the avatar must have moved since the last walk not to count as stuck.
constexpr float kStuck = 0.2f;
/// Walks that got nowhere before the bot gives up on a character.
constexpr int kGiveUpTries = 8;
/// Seconds before a walk that got nowhere is tried another way.
constexpr double kRetrySeconds = 0.5;

}  // namespace

MovementController* WorldWalker::Avatar() const {
    if (!avatar_) {
        for (MovementController* mover : world_.FindObjectsOfType<MovementController>()) {
            if (mover->ControlType == MovementControlType::PLAYER) {
                avatar_ = mover;
            }
        }
    }
    return avatar_.Get();
}

bool WorldWalker::PlayerPosition(engine::Vec3& position) const {
    MovementController* avatar = Avatar();
    if (!avatar) {
        return false;
    }
    position = avatar->Owner().GetTransform().Position();
    return true;
}

bool WorldWalker::AvatarWalking() const {
    MovementController* avatar = Avatar();
    engine::NavMeshAgent* agent = avatar ? avatar->agent.Get() : nullptr;
    if (!agent || !agent->IsOnNavMesh()) {
        return false;
    }
    return agent->PathPending() || agent->Velocity().Length() > 0.05f ||
           (agent->HasPath() && agent->RemainingDistance() > MovementController::kArrived);
}

bool WorldWalker::OnSafeArea(engine::Vec3 screen) const {
    // Clear of the HUD's top and bottom bars and of the screen's edges.
    const auto w = static_cast<float>(world_.screenWidth);
    const auto h = static_cast<float>(world_.screenHeight);
    return screen.z > 0 && screen.x > 0.08f * w && screen.x < 0.92f * w && screen.y > 0.2f * h &&
           screen.y < 0.8f * h;
}

bool WorldWalker::Recentre(double now) {
    engine::SceneObject* button = engine::ui::UiQuery::Find(world_, "ButtonRecenter");
    std::optional<engine::Rect> rect = button && engine::ui::UiQuery::IsShown(*button)
                                           ? engine::ui::UiQuery::ScreenRect(*button)
                                           : std::nullopt;
    if (!rect) {
        return false;
    }
    hands_.Tap(rect->Center());
    busyUntil_ = now + kRecentreSeconds;
    return true;
}

std::optional<engine::Vec2> WorldWalker::AimAtCharacter(const NPC& npc) const {
    engine::Camera* camera = engine::Camera::Main();
    const engine::Vec3 feet = npc.Owner().GetTransform().Position();
    // The middle of the body first, then the parts the avatar or a thing in front may leave
    // in view.
    for (engine::Vec3 side : kBodySides) {
        for (float height : kBodyHeights) {
            const engine::Vec3 at =
                camera->WorldToScreenPoint(feet + side + engine::Vec3{0, height, 0});
            engine::RaycastHit hit;
            if (OnSafeArea(at) && Reaches({at.x, at.y}, hit) &&
                hit.collider->Owner().GetComponentInParent<NPC>() == &npc) {
                return engine::Vec2{at.x, at.y};
            }
        }
    }
    return std::nullopt;
}

std::optional<engine::Vec2> WorldWalker::AimAtFloor(engine::Vec3 spot) const {
    const engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint(spot);
    engine::RaycastHit hit;
    if (!OnSafeArea(at) || !Reaches({at.x, at.y}, hit) ||
        engine::Vec3::Distance(hit.point, spot) > kFloorTolerance) {
        return std::nullopt;
    }
    return engine::Vec2{at.x, at.y};
}

bool WorldWalker::Reaches(engine::Vec2 screen, engine::RaycastHit& hit) const {
    engine::RaycastFilter filter;
    filter.maxDistance = MovementController::kRayLength;
    return engine::PhysicsWorld::Of(world_).Raycast(
               engine::Camera::Main()->ScreenPointToRay(screen), hit, filter) &&
           hit.collider;
}

WorldWalker::Move WorldWalker::Walk(engine::Vec2 screen, double now) {
    hands_.Tap(screen);
    busyUntil_ = now + kWalkSeconds;
    retryAt_ = now + kRetrySeconds;
    return Move::Walking;
}

WorldWalker::Move WorldWalker::Approach(NPC& npc, double now) {
    engine::Camera* camera = engine::Camera::Main();
    engine::Vec3 player;
    if (!camera || !PlayerPosition(player)) {
        return Move::NoWay;
    }
    const bool nearby = npc.Perception && npc.Perception->isPlayerNearby;
    if (nearby) {
        // Standing by the character: a tap on it asks for the interaction; when it lies under
        // the HUD, off screen or behind something, the view re-centred on the avatar shows it.
        if (auto at = AimAtCharacter(npc)) {
            hands_.Tap(*at);
            return Move::TappedCharacter;
        }
        if (now < busyUntil_) {
            return Move::Waiting;
        }
        const engine::Vec3 body = camera->WorldToScreenPoint(npc.Owner().GetTransform().Position());
        if (!OnSafeArea(body)) {
            return Recentre(now) ? Move::Walking : Move::NoWay;
        }
        // In view but hidden (by the avatar itself, or something in front): round it, to a
        // side the finger can reach it from.
        side_ += 2;
    }
    if (!nearby && now < busyUntil_ && (AvatarWalking() || now < retryAt_)) {
        return Move::Waiting;
    }
    // An avatar that got nowhere since the last walk tries the character's other sides.
    if (engine::Vec3::Distance(player, lastPlayer_) < kStuck) {
        ++side_;
    }
    lastPlayer_ = player;
    if (side_ >= kGiveUpTries) {
        // Held fast on every side: the other map is the way on.
        heldFast_ = true;
        return Move::NoWay;
    }
    // The character itself when the finger reaches it (the avatar walks up and stops short of
    // it), else the floor beside it where a tap lands on the floor, the player's side first.
    if (!nearby && side_ % 2 == 0) {
        if (auto at = AimAtCharacter(npc)) {
            return Walk(*at, now);
        }
    }
    const engine::Vec3 feetOfNpc = npc.Owner().GetTransform().Position();
    engine::Vec3 away = player - feetOfNpc;
    away.y = 0;
    if (away.Length() < 0.01f) {
        away = {1, 0, 0};
    }
    away = away * (1 / away.Length());
    for (int k = 0; k < kDirections; ++k) {
        const float angle = kTurn * static_cast<float>(k + side_);
        const engine::Vec3 direction{away.x * std::cos(angle) - away.z * std::sin(angle), 0,
                                     away.x * std::sin(angle) + away.z * std::cos(angle)};
        for (float metres : kStepsFromCharacter) {
            if (auto at = AimAtFloor(feetOfNpc + direction * metres)) {
                return Walk(*at, now);
            }
        }
    }
    // The character is far off: the view on the avatar, then a stride of open floor toward it.
    const engine::Vec3 feet = camera->WorldToScreenPoint(player);
    const auto w = static_cast<float>(world_.screenWidth);
    const auto h = static_cast<float>(world_.screenHeight);
    const engine::Vec2 centre{w / 2, h / 2};
    const engine::Vec2 avatar{feet.x, feet.y};
    const float side = std::min(w, h);
    if (((avatar - centre).Length() > 0.2f * side || feet.z <= 0) && Recentre(now)) {
        return Move::Walking;
    }
    const engine::Vec3 target = camera->WorldToScreenPoint(feetOfNpc);
    engine::Vec2 toward = engine::Vec2{target.x, target.y} - avatar;
    if (target.z <= 0 || toward.Length() < 1) {
        return Move::NoWay;
    }
    toward = toward * (kStride * side / toward.Length());
    for (int k = 0; k < kDirections; ++k) {
        // Straight on first, then ever wider to either side.
        const float angle = kTurn * static_cast<float>((k + 1) / 2) * (k % 2 ? 1.0f : -1.0f) +
                            kTurn * static_cast<float>(side_ % 2);
        const engine::Vec2 step{toward.x * std::cos(angle) - toward.y * std::sin(angle),
                                toward.x * std::sin(angle) + toward.y * std::cos(angle)};
        engine::RaycastHit hit;
        const engine::Vec2 at = avatar + step;
        if (OnSafeArea({at.x, at.y, 1}) && Reaches(at, hit)) {
            return Walk(at, now);
        }
    }
    return Move::NoWay;
}

}  // namespace game::autoplay
