// Walking up to a character through taps on the world.
#include "WorldWalker.h"

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiQuery.h"
#include "game/world/MovementController.h"
#include "game/world/NPC.h"
#include "game/world/NPCPerception.h"

namespace game::autoplay {

namespace {

/// Height above a character's feet that a tap aims at: the middle of its body.
constexpr float kBodyHeight = 0.9f;
/// Seconds a tap on the floor or a character is given before the bot looks again, and a
/// re-centre of the view.
constexpr double kWalkSeconds = 6;
constexpr double kRecentreSeconds = 1.1;
/// Part of the shorter screen side a floor tap lies from the avatar.
constexpr float kStride = 0.3f;
/// Metres from a character's feet where the bot sends the avatar.
constexpr float kStepFromCharacter = 1.2f;
/// Metres the avatar must have moved since the last walk not to count as stuck.
constexpr float kStuck = 0.2f;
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

WorldWalker::Move WorldWalker::Approach(NPC& npc, double now) {
    engine::Camera* camera = engine::Camera::Main();
    engine::Vec3 player;
    if (!camera || !PlayerPosition(player)) {
        return Move::NoWay;
    }
    const engine::Vec3 body =
        npc.Owner().GetTransform().Position() + engine::Vec3{0, kBodyHeight, 0};
    const engine::Vec3 onScreen = camera->WorldToScreenPoint(body);
    const bool nearby = npc.Perception && npc.Perception->isPlayerNearby;
    if (nearby && OnSafeArea(onScreen)) {
        hands_.Tap({onScreen.x, onScreen.y});
        return Move::TappedCharacter;
    }
    if (nearby) {
        // Standing by the character, which lies under the HUD or off screen: the view
        // re-centred on the avatar brings it into view.
        if (now < busyUntil_) {
            return Move::Waiting;
        }
        return Recentre(now) ? Move::Walking : Move::NoWay;
    }
    if (now < busyUntil_ && (AvatarWalking() || nearby || now < retryAt_)) {
        return Move::Waiting;
    }
    // The floor a step from the character on the player's side (the next sides in turn when
    // the avatar got nowhere): a spot on the walkable floor, where the character notices the
    // player.
    const engine::Vec3 feetOfNpc = npc.Owner().GetTransform().Position();
    if (engine::Vec3::Distance(player, lastPlayer_) < kStuck) {
        ++side_;
    }
    lastPlayer_ = player;
    engine::Vec3 away = player - feetOfNpc;
    away.y = 0;
    if (away.Length() < 0.01f) {
        away = {1, 0, 0};
    }
    away = away * (kStepFromCharacter / away.Length());
    for (int turn = 0; turn < side_ % 4; ++turn) {
        away = {-away.z, 0, away.x};
    }
    const engine::Vec3 spot = camera->WorldToScreenPoint(feetOfNpc + away);
    // Every third try a stride over open floor instead, to get round what holds the avatar.
    if (side_ % 3 != 2 && OnSafeArea(spot)) {
        hands_.Tap({spot.x, spot.y});
        busyUntil_ = now + kWalkSeconds;
        retryAt_ = now + kRetrySeconds;
        return Move::Walking;
    }
    const engine::Vec3 feet = camera->WorldToScreenPoint(player);
    const auto w = static_cast<float>(world_.screenWidth);
    const auto h = static_cast<float>(world_.screenHeight);
    const engine::Vec2 centre{w / 2, h / 2};
    const engine::Vec2 avatar{feet.x, feet.y};
    const float side = std::min(w, h);
    if (((avatar - centre).Length() > 0.2f * side || feet.z <= 0) && Recentre(now)) {
        return Move::Walking;
    }
    engine::Vec2 toward = engine::Vec2{onScreen.x, onScreen.y} - avatar;
    if (side_ % 3 == 2) {
        toward = {-toward.y, toward.x};
    }
    if (onScreen.z <= 0 || toward.Length() < 1) {
        return Move::NoWay;
    }
    toward = toward * (kStride * side / toward.Length());
    hands_.Tap(avatar + toward);
    busyUntil_ = now + kWalkSeconds;
    retryAt_ = now + kRetrySeconds;
    return Move::Walking;
}

}  // namespace game::autoplay
