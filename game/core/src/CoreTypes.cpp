/*
 * Connects the core components and the preset files to the content system. The Describe functions
 * list each component's fields under their text names, and RegisterCoreTypes registers the
 * components and gives the preset kind its loader, LoadPreset. That loader returns either a
 * complete preset or an error that starts with the file's label.
 */
#include "game/core/CoreTypes.h"

#include <set>
#include <string>

#include "RecordCodec.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Fields.h"
#include "engine/platform/Files.h"
#include "game/core/AssetManager.h"
#include "game/core/AudioManager.h"
#include "game/core/BaseUILoadingScreen.h"
#include "game/core/ButtonManager.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"

namespace game {

namespace {

/// A preset file: one object whose members are fields of GamePreset. An unknown member is an
/// error, as in every content file.
engine::Result<GamePreset> LoadPreset(const engine::AssetFile& file) {
    engine::Result<std::string> text = engine::ReadFile(file.path);
    if (!text) {
        return engine::Status::Error(file.label + ": the file cannot be read");
    }
    // The last argument turns parse exceptions off. Broken JSON then gives a discarded value,
    // which is not an object, so the one check below catches both bad syntax and a wrong top-level
    // type.
    codec::Json json = codec::Json::parse(text.Value(), nullptr, false);
    if (!json.is_object()) {
        return engine::Status::Error(file.label + ": not a JSON object");
    }
    std::set<std::string> known;
    GamePreset preset;
    // Visits the preset's fields just to collect their names, so a field added to
    // GamePreset::Fields is accepted here without another change.
    GamePreset::Fields(preset, [&known](const char* name, auto&) { known.insert(name); });
    for (const auto& [key, value] : json.items()) {
        // The comparison is exact, including upper and lower case. The first unknown key, in the
        // order of iteration, ends the load.
        if (known.count(key) == 0) {
            return engine::Status::Error(file.label + ": unknown field '" + key + "'");
        }
    }
    if (engine::Status status = codec::Decode(json, preset, codec::Layout::Keyed); !status) {
        return engine::Status::Error(file.label + ": " + status.Message());
    }
    // Set after decoding, so the name comes from the file whatever the JSON holds.
    preset.name = file.name;
    return preset;
}

}  // namespace

void BaseGameManager::Describe(engine::FieldList<BaseGameManager>& fields) {
    fields.Add("Preset", &BaseGameManager::Preset);
    fields.Add("UIScene", &BaseGameManager::UIScene);
    fields.Add("startingMap", &BaseGameManager::startingMap);
    fields.Add("startingScenario", &BaseGameManager::startingScenario);
}

void GameManager::Describe(engine::FieldList<GameManager>& fields) {
    // Brings in the base fields, such as Preset and startingMap, so that they are described for a
    // GameManager as well.
    fields.Inherit<BaseGameManager>();
    fields.Add("homeMapName", &GameManager::homeMapName);
    fields.Add("UILoadingScreen", &GameManager::UILoadingScreen);
    fields.Add("useFlowingTime", &GameManager::useFlowingTime);
    fields.Add("timeInterval", &GameManager::timeInterval).Unit("seconds");
    fields.Add("timeCounter", &GameManager::timeCounter).Unit("seconds");
    fields.Add("tick", &GameManager::tick);
}

void ProgressManager::Describe(engine::FieldList<ProgressManager>& fields) {
    // Energy counts the minutes of the working day that have passed, 60 to the hour; ClockText and
    // IsDayOver rely on this.
    fields.Add("MaxEnergyPerDay", &ProgressManager::MaxEnergyPerDay).Unit("minutes");
}

void AudioManager::Describe(engine::FieldList<AudioManager>& fields) {
    fields.Add("bgmPlayer", &AudioManager::bgmPlayer);
    fields.Add("sfxPlayer", &AudioManager::sfxPlayer);
    fields.Add("BGMClips", &AudioManager::BGMClips);
    fields.Add("SFXClips", &AudioManager::SFXClips);
}

void AssetManager::Describe(engine::FieldList<AssetManager>& fields) {
    fields.Add("scriptJSONAssets", &AssetManager::scriptJSONAssets);
    fields.Add("spriteAssets", &AssetManager::spriteAssets);
}

// A component type added to the core needs its own line here, under the name by which content
// refers to it.
void RegisterCoreTypes(engine::ContentPack& content) {
    engine::ComponentRegistry& registry = content.Components();
    registry.Register<GameManager>("GameManager");
    registry.Register<ProgressManager>("ProgressManager");
    registry.Register<MissionManager>("MissionManager");
    registry.Register<ButtonManager>("ButtonManager");
    registry.Register<AudioManager>("AudioManager");
    registry.Register<AssetManager>("AssetManager");
    content.Assets().RegisterKind<GamePreset>("game preset", "presets", {".preset.json"},
                                              &LoadPreset);
}

}  // namespace game
