/*
 * Turns a stats preset's JSON file into a StatsPresetAsset, or into an error that names the file
 * and, for a list entry, its index. The checks run from the outside in: readable file, JSON
 * object, known fields, then each entry of StatsList. The first failure ends the load, so a caller
 * gets either a complete preset or none.
 */
#include "game/login/StatsPresetFile.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/Files.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Rejecting extra keys turns a misspelling into an error: "Displayname" is reported as unknown,
// since the comparison is case-sensitive.
engine::Status UnknownMembers(const Json& object, const std::set<std::string>& known,
                              const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        if (known.count(key) == 0) {
            return engine::Status::Error(where + ": unknown field '" + key + "'");
        }
    }
    return {};
}

// A missing member and one of another type give the same error. An empty text passes here; callers
// that need content check for it themselves.
engine::Result<std::string> TextMember(const Json& object, const char* name,
                                       const std::string& where) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_string()) {
        return engine::Status::Error(where + ": '" + name + "' must be a text");
    }
    return found->get<std::string>();
}

}  // namespace

engine::Result<StatsPresetAsset> LoadStatsPreset(const engine::AssetFile& file) {
    engine::Result<std::string> text = engine::ReadFile(file.path);
    if (!text) {
        return engine::Status::Error(file.label + ": the file cannot be read");
    }
    // The last argument turns exceptions off: on a syntax error the parser returns a discarded
    // value, which is not an object, so the next check catches broken JSON too.
    Json json = Json::parse(text.Value(), nullptr, false);
    if (!json.is_object()) {
        return engine::Status::Error(file.label + ": not a JSON object");
    }
    if (engine::Status status = UnknownMembers(json, {"Name", "StatsList"}, file.label); !status) {
        return status;
    }
    StatsPresetAsset preset;
    // Two distinct members: `name` comes from the asset file, `Name` from the JSON text.
    preset.name = file.name;
    engine::Result<std::string> name = TextMember(json, "Name", file.label);
    if (!name) {
        return name.ToStatus();
    }
    preset.Name = name.Value();
    auto list = json.find("StatsList");
    // An empty list is accepted and gives a preset without stats.
    if (list == json.end() || !list->is_array()) {
        return engine::Status::Error(file.label + ": 'StatsList' must be a list");
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = file.label + ": StatsList[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            return engine::Status::Error(where + ": not a JSON object");
        }
        if (engine::Status status = UnknownMembers(entry, {"Name", "DisplayName"}, where);
            !status) {
            return status;
        }
        engine::Result<std::string> key = TextMember(entry, "Name", where);
        engine::Result<std::string> display = TextMember(entry, "DisplayName", where);
        if (!key || !display) {
            // When both texts are bad, the error for Name is the one reported.
            return key ? display.ToStatus() : key.ToStatus();
        }
        // insert().second is false when the name is already in the set, so of two entries named
        // "Speed" the later one is refused. Only Name must be unique and filled; DisplayName may
        // repeat or be empty.
        if (key.Value().empty() || !seen.insert(key.Value()).second) {
            return engine::Status::Error(where + ": the name '" + key.Value() +
                                         "' is empty or repeated");
        }
        preset.StatsList.push_back({key.Value(), display.Value()});
    }
    return preset;
}

}  // namespace game
