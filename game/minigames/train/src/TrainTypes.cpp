// The train-routing game's designer fields and registered names.
#include "game/minigames/train/TrainTypes.h"

#include <array>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/train/Station.h"
#include "game/minigames/train/Train.h"
#include "game/minigames/train/TrainManager.h"
#include "game/minigames/train/TrainSpawner.h"
#include "game/minigames/train/TwoWayJunction.h"

namespace game {

// Only the parameter's type matters: it selects this overload, and the value is never read. The
// function stands in the enum's own namespace, where argument-dependent lookup can find it.
constexpr auto EnumNames(Station::STATION) {
    using S = Station::STATION;
    // to_array takes the length from the list, so a new pair needs no count changed. A new
    // enumerator has no text until its pair is added here.
    return std::to_array<engine::EnumName<S>>(
        {{"RED", S::RED}, {"GREEN", S::GREEN}, {"BLUE", S::BLUE}, {"YELLOW", S::YELLOW}});
}

// These texts name the enum's values and are separate from the field keys below: the value is
// "BOTTOM", while the matching field key is "variantBot".
constexpr auto EnumNames(Junction::VARIANT) {
    using V = Junction::VARIANT;
    return std::to_array<engine::EnumName<V>>(
        {{"LEFT", V::LEFT}, {"RIGHT", V::RIGHT}, {"TOP", V::TOP}, {"BOTTOM", V::BOTTOM}});
}

// Each entry ties a key text to a member pointer. The compiler checks the pointer but not the
// text, so renaming a member leaves its key as it was.
void Station::Describe(engine::FieldList<Station>& fields) {
    fields.Add("stationType", &Station::stationType);
    fields.Add("RotationToThisPlace", &Station::RotationToThisPlace).Unit("degrees");
    fields.Add("colors", &Station::colors);
}

void Junction::Describe(engine::FieldList<Junction>& fields) {
    fields.Add("junctionAssets", &Junction::junctionAssets);
    fields.Add("nextStations", &Junction::nextStations);
    fields.Add("currentVariant", &Junction::currentVariant);
    fields.Add("variantLeft", &Junction::variantLeft);
    fields.Add("variantTop", &Junction::variantTop);
    fields.Add("variantRight", &Junction::variantRight);
    fields.Add("variantBot", &Junction::variantBot);
    fields.Add("currentLaneIndex", &Junction::currentLaneIndex);
    fields.Add("RotationToThisJunct", &Junction::RotationToThisJunct).Unit("degrees");
}

void TwoWayJunction::Describe(engine::FieldList<TwoWayJunction>& fields) {
    // Takes in the fields listed by Junction::Describe, so a field added there needs no second
    // entry here. Only the two crossbar fields are this type's own.
    fields.Inherit<Junction>();
    fields.Add("crossBarRotation", &TwoWayJunction::crossBarRotation).Unit("degrees");
    fields.Add("Crossbar", &TwoWayJunction::Crossbar);
}

void Train::Describe(engine::FieldList<Train>& fields) {
    fields.Add("Head", &Train::Head);
    fields.Add("colors", &Train::colors);
    // The key keeps the member's leading underscore, so the two spellings match exactly.
    fields.Add("_container", &Train::_container);
}

void TrainSpawner::Describe(engine::FieldList<TrainSpawner>& fields) {
    fields.Add("train", &TrainSpawner::train);
    fields.Add("nextStation", &TrainSpawner::nextStation);
    fields.Add("availableStation", &TrainSpawner::availableStation);
    fields.Add("TrainLimit", &TrainSpawner::TrainLimit);
}

void TrainManager::Describe(engine::FieldList<TrainManager>& fields) {
    using M = TrainManager;
    fields.Add("ContainerTemplate", &M::ContainerTemplate);
    fields.Add("Levels", &M::Levels);
    // At a value of 2, for example, 10 level units take 5 seconds.
    fields.Add("trainSpeed", &M::trainSpeed).Unit("level units per second");
    fields.Add("minTimeSpawn", &M::minTimeSpawn).Unit("seconds");
    fields.Add("maxTimeSpawn", &M::maxTimeSpawn).Unit("seconds");
    fields.Add("EffectParent", &M::EffectParent);
    fields.Add("CorrectEffect", &M::CorrectEffect);
    fields.Add("IncorrectEffect", &M::IncorrectEffect);
    fields.Add("GamePanel", &M::GamePanel);
    fields.Add("minigameComponent", &M::minigameComponent);
}

// Ties each component class to the text that names it. TwoWayJunction needs its own entry beside
// Junction, because inheriting fields does not register a type.
void RegisterTrainTypes(engine::ComponentRegistry& registry) {
    registry.Register<TrainManager>("TrainManager");
    registry.Register<TrainSpawner>("TrainSpawner");
    registry.Register<Train>("Train");
    registry.Register<Junction>("Junction");
    registry.Register<TwoWayJunction>("TwoWayJunction");
    registry.Register<Station>("Station");
}

}  // namespace game
