// A train's legs from node to node, and its scoring at the station where it ends.
#include "game/minigames/train/Train.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentPack.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/AudioManager.h"
#include "game/minigames/train/Junction.h"
#include "game/minigames/train/TrainManager.h"
#include "game/minigames/train/TrainSpawner.h"

namespace game {
namespace {

// Drives a train along the rails as a chain of tweens. Start takes the first node from the level's
// spawner, MoveToDestination runs one leg, and its completion calls Drive. At a junction Drive
// picks the next node and starts another leg with a turn; anywhere else it hands over to
// CheckStation, which scores through the TrainManager and destroys the train. destination carries
// the state between the steps: it is the node being driven to, and on arrival the node reached.
constexpr float kTurnDistance = 80;  // level units a turn takes at train speed

// Falls back to 1 when there is no manager or its speed is not above zero, so the divisions that
// give leg and turn times stay valid.
float Speed() {
    TrainManager* manager = TrainManager::instance();
    return manager && manager->trainSpeed > 0 ? manager->trainSpeed : 1;
}

/// `node`'s position in the space the train moves in (its parent's).
engine::Vec3 LocalTarget(const engine::Transform& train, const engine::SceneObject& node) {
    engine::Vec3 world = node.GetTransform().Position();
    engine::Transform* parent = train.Parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

}  // namespace

void Train::Start() {
    TrainSpawner* spawner = nullptr;
    if (TrainManager* manager = TrainManager::instance(); manager && manager->CurLevel()) {
        spawner = manager->CurLevel()->Owner().GetComponentInChildren<TrainSpawner>();
    }
    // Without a manager or a current level, the spawner is looked for under the train's own
    // parent.
    if (!spawner && GetTransform().Parent()) {
        spawner = GetTransform().Parent()->Owner().GetComponentInChildren<TrainSpawner>();
    }
    destination = spawner ? spawner->nextStation : nullptr;
    GetTransform().SetLocalEulerAngles({0, 0, 180});
    MoveToDestination();
}

float Train::GetDuration() const {
    engine::SceneObject* target = destination.Get();
    if (!target) {
        return 0;
    }
    engine::Vec3 from = GetTransform().LocalPosition();
    engine::Vec3 to = LocalTarget(GetTransform(), *target);
    // At speed 200, a leg of 300 across and 100 up takes 300 / 200 = 1.5 seconds. Both axes share
    // that time, so a diagonal leg covers more ground per second than a straight one.
    return std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y)) / Speed();
}

void Train::MoveToDestination() {
    engine::SceneObject* target = destination.Get();
    // With no node to go to, no tween starts and Drive is not called again: the train stays where
    // it is.
    if (!target) {
        return;
    }
    engine::Tween::LocalPosition(GetTransform(), LocalTarget(GetTransform(), *target),
                                 GetDuration())
        .SetEase(engine::Ease::Linear)
        .SetLink(*this)
        .OnComplete([this] { Drive(); });
}

void Train::Drive() {
    engine::SceneObject* reached = destination.Get();
    if (!reached) {
        return;
    }
    auto* junction = reached->GetComponent<Junction>();
    if (!junction) {
        CheckStation();
        return;
    }
    // The lane is read once, on arrival. Switching the junction afterwards affects later trains,
    // not this one.
    destination = junction->NextNode();
    engine::SceneObject* next = destination.Get();
    if (!next) {
        return;
    }
    MoveToDestination();
    float heading = 0;
    if (auto* nextJunction = next->GetComponent<Junction>()) {
        heading = nextJunction->RotationToThisJunct;
    } else if (auto* station = next->GetComponent<Station>()) {
        heading = station->RotationToThisPlace;
    }
    engine::Vec3 angles = GetTransform().LocalEulerAngles();
    // The turn runs alongside the new leg rather than before it: at speed 200 it lasts 80 / 200 =
    // 0.4 seconds, while the train is already moving.
    engine::Tween::LocalRotation(GetTransform(), {angles.x, angles.y, heading},
                                 kTurnDistance / Speed())
        .SetEase(engine::Ease::Linear);
}

void Train::CheckStation() {
    TrainManager* manager = TrainManager::instance();
    engine::SceneObject* reached = destination.Get();
    auto* station = reached ? reached->GetComponent<Station>() : nullptr;
    if (!manager || !station) {
        return;
    }
    AudioManager* audio = AudioManager::Instance();
    engine::Asset<engine::SceneTemplate> effect;
    if (finalDestination == station->stationType) {
        // The bonus uses the combo before this arrival: with a combo of 2 the train earns 50 + 10
        // = 60, and the combo then becomes 3.
        manager->score(manager->score() + 50 + 5 * manager->combo());
        manager->combo(manager->combo() + 1);
        if (audio) {
            audio->PlayScoreGainMinigameSfx();
        }
        effect = manager->CorrectEffect;
    } else {
        // A wrong station costs 30, but the score stops at zero: 20 becomes 0, not -10.
        manager->score(std::max(0, manager->score() - 30));
        manager->combo(0);
        if (audio) {
            audio->PlayPunishmentMinigameSfx();
        }
        effect = manager->IncorrectEffect;
    }
    // Placed under EffectParent at the train's position, not under the train, which is destroyed a
    // few lines below.
    if (effect && manager->EffectParent) {
        (void)engine::Instantiate(effect, GetTransform().Position(), engine::Quat::Identity(),
                                  &manager->EffectParent->GetTransform());
    }
    manager->TrainArrivedCount += 1;
    engine::Destroy(_container.Get());
    engine::Destroy(&Owner());
}

void Train::ChangeColor() {
    engine::SceneObject* wagon = _container.Get();
    auto* image = wagon ? wagon->GetComponent<engine::ui::Image>() : nullptr;
    auto index = static_cast<std::size_t>(finalDestination);
    if (image && index < colors.size()) {
        image->color = colors[index];
    }
}

}  // namespace game
