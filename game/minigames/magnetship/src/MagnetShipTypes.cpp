// The magnet-ship game's designer fields and registered names.
#include "game/minigames/magnetship/MagnetShipTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/magnetship/Boat.h"
#include "game/minigames/magnetship/GameManager.h"
#include "game/minigames/magnetship/GameSettings.h"
#include "game/minigames/magnetship/References.h"
#include "game/minigames/magnetship/Template.h"
#include "game/ui/Linker.h"

namespace game::MagnetShip {

engine::Asset<engine::SceneTemplate> References::GetRandomBoatTemplate() const {
    // Avoids drawing an index from an empty list. SpawnBoat hands the result to Instantiate and
    // gives up if nothing is made.
    if (_boatTemplates.empty()) {
        return {};
    }
    return _boatTemplates[engine::Random::Range(0, static_cast<int>(_boatTemplates.size()))];
}

// The strings are the field names seen by content, leading underscore included, so renaming a
// member does not require changing its string, while changing a string affects the content that
// uses it.
void GameSettings::Describe(engine::FieldList<GameSettings>& fields) {
    fields.Add("_successScore", &GameSettings::_successScore).Unit("points");
    fields.Add("_failedScore", &GameSettings::_failedScore).Unit("points");
    fields.Add("_boatSpeed", &GameSettings::_boatSpeed).Unit("map units per second");
    fields.Add("_avMultiply", &GameSettings::_avMultiply);
}

// StartGame needs TemplateList and GameParent and does nothing without them. DestroyEffect and
// EffectParent are optional: if either is unset, a lost ship simply shows no effect.
void References::Describe(engine::FieldList<References>& fields) {
    fields.Add("TemplateList", &References::TemplateList);
    fields.Add("_boatTemplates", &References::_boatTemplates);
    fields.Add("GameParent", &References::GameParent);
    fields.Add("DestroyEffect", &References::DestroyEffect);
    fields.Add("EffectParent", &References::EffectParent);
}

void SpawnPoint::Describe(engine::FieldList<SpawnPoint>& fields) {
    fields.Add("StartingShipRotation", &SpawnPoint::StartingShipRotation).Unit("degrees");
}

// Without SpawnPoints no ship appears; without ControlPoints a press ties nothing and the ship
// keeps its heading.
void Template::Describe(engine::FieldList<Template>& fields) {
    fields.Add("ControlPoints", &Template::ControlPoints);
    fields.Add("SpawnPoints", &Template::SpawnPoints);
}

// Speed and the turn factor are left out because SpawnBoat sets them from GameSettings, the same
// for every ship template.
void Boat::Describe(engine::FieldList<Boat>& fields) {
    fields.Add("_rigidbody", &Boat::_rigidbody);
}

// Only the scene links are listed; Player, the map and the tied magnet are state that each run
// fills in itself.
void GameManager::Describe(engine::FieldList<GameManager>& fields) {
    fields.Add("Minigame", &GameManager::Minigame);
    fields.Add("_references", &GameManager::_references);
    fields.Add("_settings", &GameManager::_settings);
    fields.Add("_linker", &GameManager::_linker);
}

}  // namespace game::MagnetShip

namespace game {

// The prefix keeps these names apart from the game's own GameManager.
void RegisterMagnetShipTypes(engine::ComponentRegistry& registry) {
    registry.Register<MagnetShip::GameManager>("MagnetShip.GameManager");
    registry.Register<MagnetShip::GameSettings>("MagnetShip.GameSettings");
    registry.Register<MagnetShip::References>("MagnetShip.References");
    registry.Register<MagnetShip::Template>("MagnetShip.Template");
    registry.Register<MagnetShip::SpawnPoint>("MagnetShip.SpawnPoint");
    registry.Register<MagnetShip::Boat>("MagnetShip.Boat");
}

}  // namespace game
