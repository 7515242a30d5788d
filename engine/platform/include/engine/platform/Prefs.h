#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

/// Key/value preferences (user settings such as volumes) kept in one small JSON file and
/// written atomically. Each key holds an int, a float or a text; reading a key as another
/// type than it holds gives the fallback. Changes live in memory until Save().
class PrefsStore {
public:
    /// A store backed by `file`; call Load() to read it.
    explicit PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

    /// Reads the file. A missing file is an empty store. A file that cannot be read or is not
    /// a preferences file is moved aside (KeepAside) with a warning naming it, and the store
    /// starts empty, so the next Save() does not destroy what was there.
    void Load();

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    /// Non-finite values cannot be stored (a warning is logged and the key is unchanged).
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the file (creating its folder) when something changed since the last load or
    /// save; otherwise does nothing.
    Status Save();

    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Set(const std::string& key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

/// The current world's preferences (Platform::Prefs()).
namespace Prefs {
int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, std::string value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
Status Save();
}  // namespace Prefs

}  // namespace engine
