// The ship: forward motion, turning towards the tied magnet, and what its contacts do.
#include "game/minigames/magnetship/Boat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/AudioManager.h"
#include "game/minigames/magnetship/GameManager.h"

namespace game::MagnetShip {
namespace {

// Contacts are told apart by these tags alone, so each string must match the tag on the map's
// colliders exactly; a contact with any other tag is ignored.
constexpr const char* kObstacle = "MagneticShip_Obstacle";
constexpr const char* kParkingZone = "MagneticShip_ParkingZone";
constexpr const char* kCoin = "MagneticShip_Coin";
constexpr const char* kMapEdge = "MagneticShip_MapEdge";

void PlayScoreGain() {
    if (auto* audio = AudioManager::Instance()) {
        audio->PlayScoreGainMinigameSfx();
    }
}

void PlayPunishment() {
    if (auto* audio = AudioManager::Instance()) {
        audio->PlayPunishmentMinigameSfx();
    }
}

}  // namespace

// SpawnBoat calls this right after making the ship. Until then Speed is 0, so the ship neither
// moves nor turns towards a magnet at a distance.
void Boat::SetSettings(float speed, float avMultiply) {
    Speed = speed;
    _avMultiply = avMultiply;
}

void Boat::ResetDistanceClick() {
    _firstDistanceClick = -1;
}

void Boat::FixedUpdate() {
    // The map is laid out in canvas units, whose world units are screen pixels; Box2D caps a
    // body's travel per step at two of its units, too little for a ship on a large screen.
    // So the ship moves its own transform (the physics places the body there) and keeps no
    // velocity of its own.
    if (_rigidbody) {
        // Done before the pause test, so velocity picked up from a contact is dropped on paused
        // steps too.
        _rigidbody->SetVelocity({0, 0});
    }
    GameManager* manager = GameManager::Instance();
    if (_gone || (manager && manager->IsPaused())) {
        return;
    }
    engine::Transform& t = GetTransform();
    // The local z angle is the course, with 0 facing right. At 90 degrees cos is 0 and sin is 1,
    // so a Speed of 40 over a 0.02 s step moves the ship 0.8 units straight up.
    float heading = t.LocalEulerAngles().z * engine::kDegToRad;
    float step = Speed * engine::Time::FixedDeltaTime();
    t.SetLocalPosition(t.LocalPosition() +
                       engine::Vec3{std::cos(heading) * step, std::sin(heading) * step, 0});
}

void Boat::RotateToPoint(engine::Vec3 position) {
    engine::Transform& t = GetTransform();
    engine::Vec3 here = t.LocalPosition();
    float dx = position.x - here.x;
    float dy = position.y - here.y;
    _angleRad = std::atan2(dy, dx);
    _angleDeg = _angleRad * 180 / std::numbers::pi_v<float>;
    engine::Vec3 current = t.LocalEulerAngles();
    engine::Quat target = engine::Quat::Euler({current.x, current.y, _angleDeg});
    float d = std::sqrt(dx * dx + dy * dy);
    // The rate is the share of the remaining turn made this frame. With Speed 40, factor 1.5 and a
    // 1/60 s frame it is 0.01 at distance 100 and 0.05 at distance 20. The clamp prevents
    // overshoot close to the magnet, and the d > 0 test avoids dividing by zero.
    float rate =
        d > 0 ? std::clamp(Speed / d * _avMultiply * engine::Time::DeltaTime(), 0.0f, 1.0f) : 1.0f;
    t.SetLocalRotation(engine::Quat::Slerp(t.LocalRotation(), target, rate));
}

void Boat::Leave() {
    // Set first, so that later contacts and physics steps of this ship do nothing and one ship
    // cannot score or be punished twice after leaving.
    _gone = true;
    engine::Destroy(&Owner());
    // Player is cleared only if it still refers to this ship, so a successor is not dropped. Once
    // it is empty, the manager's Update unlinks the magnet.
    if (GameManager* manager = GameManager::Instance(); manager && manager->Player == this) {
        manager->Player = nullptr;
    }
}

void Boat::OnCollisionEnter2D(const engine::Contact2DEvent& event) {
    GameManager* manager = GameManager::Instance();
    if (_gone || !manager || !event.CompareTag(kObstacle)) {
        return;
    }
    // Read before Leave, which gives up the object that holds the position.
    engine::Vec3 wreck = GetTransform().Position();
    Leave();
    PlayPunishment();
    manager->ReduceScore();
    manager->SpawnDestroyedEffect(wreck);
    // The wait runs on the manager because this ship is being destroyed.
    manager->StartRoutine(manager->WaitFor(2));
}

void Boat::OnTriggerEnter2D(const engine::Contact2DEvent& event) {
    GameManager* manager = GameManager::Instance();
    if (_gone || !manager) {
        return;
    }
    if (event.CompareTag(kParkingZone)) {
        Leave();
        PlayScoreGain();
        manager->AddScore();
        manager->StartRoutine(manager->WaitFor(2));
    } else if (event.CompareTag(kCoin)) {
        // A coin does not end the ship's trip: only the coin's object is destroyed, and the ship
        // sails on without a respawn.
        manager->AddCoinScore();
        PlayScoreGain();
        engine::Destroy(event.otherObject.Get());
    }
}

void Boat::OnTriggerExit2D(const engine::Contact2DEvent& event) {
    GameManager* manager = GameManager::Instance();
    // The map edge covers the playable area, so leaving it means the ship is lost. The game-over
    // test keeps an exit that arrives after the run has ended from costing points.
    if (_gone || !manager || manager->IsGameOver() || !event.CompareTag(kMapEdge)) {
        return;
    }
    engine::Vec3 lost = GetTransform().Position();
    Leave();
    manager->ReduceScore();
    PlayPunishment();
    manager->SpawnDestroyedEffect(lost);
    manager->StartRoutine(manager->WaitFor(2));
}

}  // namespace game::MagnetShip
