/*
 * Keeps preferences in memory as a map from key to int, float or string, and moves them to and
 * from a versioned JSON file. Load replaces the map with the file's content and Save writes it
 * back. Setters and deletes touch only the map and raise dirty_, which Save uses to skip needless
 * writes.
 */
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormat = 1;

// The file: {"format": 1, "values": {"MusicOn": 1, "BGMVOL": 0.5, "Name": "text"}}. JSON keeps
// integers and floating-point numbers apart, so the type of each key survives the round trip.
std::string Encode(const std::map<std::string, std::variant<int, float, std::string>>& values) {
    // A default json is null, so an empty map would be written as "values": null, which Decode
    // refuses.
    json encoded = json::object();
    for (const auto& [key, value] : values) {
        json& slot = encoded[key];
        std::visit([&slot](const auto& v) { slot = v; }, value);
    }
    json file{{"format", kFormat}, {"values", std::move(encoded)}};
    // Text that is not valid UTF-8 cannot be written as JSON; such bytes become U+FFFD.
    return file.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

Result<std::map<std::string, std::variant<int, float, std::string>>> Decode(
    const std::string& text) {
    using Values = std::map<std::string, std::variant<int, float, std::string>>;
    // The false turns exceptions off; malformed text comes back as a discarded value instead.
    json file = json::parse(text, nullptr, false);
    if (file.is_discarded()) {
        return Result<Values>::Error("not valid JSON");
    }
    // The order matters: each test guards the access after it. The integer test also refuses a
    // format of 1.0, which would compare equal to 1.
    bool known = file.is_object() && file.contains("format") &&
                 file["format"].is_number_integer() && file["format"] == kFormat &&
                 file.contains("values") && file["values"].is_object();
    if (!known) {
        return Result<Values>::Error("not a preferences file of format " + std::to_string(kFormat));
    }
    Values values;
    for (const auto& [key, value] : file["values"].items()) {
        // The range is tested before get<int>, which would narrow silently. A value of 3000000000
        // fails here, matches no later branch and fails the whole file.
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            values[key] = value.get<int>();
        } else if (value.is_number_float()) {
            // JSON numbers are read as doubles, so 1e39 parses well but becomes infinite as a
            // float.
            if (!std::isfinite(value.get<float>())) {
                return Result<Values>::Error("the value of \"" + key + "\" is out of range");
            }
            values[key] = value.get<float>();
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            return Result<Values>::Error("the value of \"" + key +
                                         "\" is not an int, a float or a text");
        }
    }
    return values;
}

}  // namespace

// A missing file is normal and leaves the map empty without a warning.
void PrefsStore::Load() {
    values_.clear();
    dirty_ = false;
    std::error_code error;
    if (!fs::exists(file_, error)) {
        return;
    }
    auto text = ReadFile(file_);
    // A failed read is turned into the same Result type as a failed decode, so both are handled
    // together below.
    auto decoded =
        text ? Decode(text.Value()) : Result<std::map<std::string, Value>>(text.ToStatus());
    if (decoded) {
        values_ = std::move(decoded.Value());
        return;
    }
    // Moved away before a later Save writes to the same path.
    auto aside = KeepAside(file_);
    Log::Warning("Preferences file " + file_.string() + " is unusable (" + decoded.Message() +
                 "); starting with default preferences; " +
                 (aside ? "the old file is kept as " + aside.Value().string()
                        : "could not keep the old file aside: " + aside.Message()));
}

// A key held under another type counts as absent: after SetFloat("v", 1), GetInt("v", 7) returns
// 7.
int PrefsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second)
               ? std::get<int>(it->second)
               : fallback;
}

float PrefsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second)
               ? std::get<float>(it->second)
               : fallback;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : fallback;
}

void PrefsStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    // Variants holding different types compare unequal, so storing int 1 over float 1 replaces the
    // value and marks a change, while storing an equal value of the same type does not.
    if (it == values_.end() || it->second != value) {
        values_[key] = std::move(value);
        dirty_ = true;
    }
}

void PrefsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    // JSON has no form for NaN or infinity; the library writes null, and Decode would then refuse
    // the whole file. The key keeps its earlier value.
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"" + key + "\" not set: " + std::to_string(value) +
                     " is not a finite number");
        return;
    }
    Set(key, value);
}

void PrefsStore::SetString(const std::string& key, std::string value) {
    Set(key, std::move(value));
}

bool PrefsStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
    // The erase stands on the left so that it runs even when dirty_ is already set; an absent key
    // leaves the flag as it was.
    dirty_ = values_.erase(key) > 0 || dirty_;
}

void PrefsStore::DeleteAll() {
    // Emptiness has to be read before the map is cleared.
    dirty_ = !values_.empty() || dirty_;
    values_.clear();
}

Status PrefsStore::Save() {
    if (!dirty_) {
        return {};
    }
    std::error_code error;
    // A bare file name has an empty parent, for which there is no folder to create.
    if (!file_.parent_path().empty()) {
        fs::create_directories(file_.parent_path(), error);
    }
    if (error) {
        return Status::Error("Cannot create " + file_.parent_path().string() + ": " +
                             error.message());
    }
    Status written = WriteFileAtomic(file_, Encode(values_));
    // After a failed write the flag stays set, so the next Save tries again.
    if (written) {
        dirty_ = false;
    }
    return written;
}

}  // namespace engine
