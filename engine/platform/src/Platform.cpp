/*
 * Gives access to a world's platform services: folders, preferences, device id, quit request,
 * frame rate and reachability. Configuration, preferences and device id are made on first use and
 * then kept, so Configure belongs before those first uses. The free functions at the end forward
 * to the Platform service of the current world and therefore need one to exist.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceId.h"

namespace engine {

namespace fs = std::filesystem;

// Both folders must resolve; the data folder goes first, so its error is the one reported when
// both fail.
Result<PlatformConfig> ResolvePlatformConfig(const std::string& dataDirOption,
                                             const EnvLookup& env) {
    auto dataDir = ResolveDataDir(dataDirOption, env);
    if (!dataDir) {
        return dataDir.ToStatus();
    }
    auto configDir = ResolveConfigDir(env);
    if (!configDir) {
        return configDir.ToStatus();
    }
    PlatformConfig config;
    config.dataDir = dataDir.Value();
    config.configDir = configDir.Value();
    return config;
}

Platform::Platform() = default;
Platform::~Platform() = default;

void Platform::Configure(PlatformConfig config) {
    if (prefs_ || deviceId_) {
        Log::Warning("Platform configured after its preferences or device id were used");
    }
    config_ = std::move(config);
    // Dropping both makes the next use derive them from the new folders. The old store is
    // destroyed, so a reference returned earlier by Prefs() is no longer valid.
    prefs_.reset();
    deviceId_.reset();
}

// Resolves once and keeps the outcome, the temporary fallback included, so the error is logged
// once and the folders do not change until Configure is called.
const PlatformConfig& Platform::Config() {
    if (!config_) {
        auto resolved = ResolvePlatformConfig("");
        if (resolved) {
            config_ = std::move(resolved.Value());
        } else {
            // Never write next to the root: a throwaway folder keeps the run going.
            fs::path fallback = fs::temp_directory_path() / "dermaga";
            Log::Error(resolved.Message() + "; using " + fallback.string());
            config_ = PlatformConfig{fallback / "data", fallback / "config", {}};
        }
    }
    return *config_;
}

PrefsStore& Platform::Prefs() {
    if (!prefs_) {
        // The store loads before anyone sees it, and only on first use, so later calls do not
        // overwrite unsaved changes with the file's content.
        prefs_ = std::make_unique<PrefsStore>(Config().configDir / "prefs.json");
        prefs_->Load();
    }
    return *prefs_;
}

const std::string& Platform::DeviceId() {
    if (!deviceId_) {
        deviceId_ = DeriveDeviceId(Config().machineIdFiles, Config().dataDir);
    }
    return *deviceId_;
}

// An override wins without asking the system; otherwise each call probes the interfaces anew.
NetworkReachability Platform::Reachability() const {
    return reachabilityOverride_ ? *reachabilityOverride_ : ProbeReachability();
}

namespace {
// The service is looked up on each call, so the functions below follow a change of the current
// world.
Platform& Current() {
    return World::Current().Service<Platform>();
}
}  // namespace

namespace Application {
void Quit() {
    Current().RequestQuit();
}
bool IsQuitRequested() {
    return Current().QuitRequested();
}
int TargetFrameRate() {
    return Current().TargetFrameRate();
}
void SetTargetFrameRate(int framesPerSecond) {
    Current().SetTargetFrameRate(framesPerSecond);
}
std::string PersistentDataPath() {
    std::string path = Current().Config().dataDir.string();
    // Trailing slashes are cut so that "/name" can be appended: "/data/" becomes "/data". The size
    // check leaves the root "/" whole.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}
NetworkReachability InternetReachability() {
    return Current().Reachability();
}
void SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    Current().SetReachabilityOverride(reachability);
}
}  // namespace Application

namespace Device {
const std::string& UniqueIdentifier() {
    return Current().DeviceId();
}
}  // namespace Device

namespace Prefs {
int GetInt(const std::string& key, int fallback) {
    return Current().Prefs().GetInt(key, fallback);
}
float GetFloat(const std::string& key, float fallback) {
    return Current().Prefs().GetFloat(key, fallback);
}
std::string GetString(const std::string& key, const std::string& fallback) {
    return Current().Prefs().GetString(key, fallback);
}
void SetInt(const std::string& key, int value) {
    Current().Prefs().SetInt(key, value);
}
void SetFloat(const std::string& key, float value) {
    Current().Prefs().SetFloat(key, value);
}
void SetString(const std::string& key, std::string value) {
    Current().Prefs().SetString(key, std::move(value));
}
bool HasKey(const std::string& key) {
    return Current().Prefs().HasKey(key);
}
void DeleteKey(const std::string& key) {
    Current().Prefs().DeleteKey(key);
}
void DeleteAll() {
    Current().Prefs().DeleteAll();
}
// The setters and deletes above change memory only; their changes reach the file through this
// call.
Status Save() {
    return Current().Prefs().Save();
}
}  // namespace Prefs

}  // namespace engine
