#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Reachability.h"

namespace engine {

/// Where the platform keeps its files.
struct PlatformConfig {
    /// The persistent data folder (saves); created when something is written there.
    std::filesystem::path dataDir;
    /// The folder of the preferences file.
    std::filesystem::path configDir;
    /// Machine id files tried in order for the device id.
    std::vector<std::filesystem::path> machineIdFiles{"/etc/machine-id",
                                                      "/var/lib/dbus/machine-id"};
};

/// The configuration of a run: the data folder from `dataDirOption` (the --data-dir value,
/// empty when not given) or the environment, the preferences folder from the environment.
Result<PlatformConfig> ResolvePlatformConfig(const std::string& dataDirOption,
                                             const EnvLookup& env = ProcessEnvironment());

/// Device and application services of one world: preferences, the persistent data folder,
/// the device id, reachability, the quit request and the target frame rate. Read through
/// the Application, Device and Prefs functions.
class Platform : public WorldService {
public:
    Platform();
    ~Platform() override;

    /// Sets where files go (tests: temporary folders). Call before the preferences or the
    /// device id are first used; without it the environment decides (ResolvePlatformConfig).
    void Configure(PlatformConfig config);
    const PlatformConfig& Config();

    /// The preferences, loaded from configDir/prefs.json on first use.
    PrefsStore& Prefs();
    /// Saves the preferences when they were used (the main loop calls it at exit).
    Status SavePrefs() { return prefs_ ? prefs_->Save() : Status(); }
    /// Derived on first use (DeriveDeviceId) and then fixed for the world's life.
    const std::string& DeviceId();

    /// The override when one is set, else what the system reports now.
    NetworkReachability Reachability() const;
    /// Fixes the answer of Reachability() (tests, offline runs); nullopt asks the system again.
    void SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
        reachabilityOverride_ = reachability;
    }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    /// Frames per second the main loop aims at in real time; -1 is the platform default.
    int TargetFrameRate() const { return targetFrameRate_; }
    /// Values of 0 or less select the platform default (-1).
    void SetTargetFrameRate(int framesPerSecond) {
        targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : -1;
    }

private:
    std::optional<PlatformConfig> config_;
    std::unique_ptr<PrefsStore> prefs_;
    std::optional<std::string> deviceId_;
    std::optional<NetworkReachability> reachabilityOverride_;
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;
};

/// The current world's application services.
namespace Application {
/// Asks the main loop to stop after the current frame.
void Quit();
bool IsQuitRequested();
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
/// The persistent data folder, without a trailing separator (the game appends
/// "/savedata/...").
std::string PersistentDataPath();
NetworkReachability InternetReachability();
void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
}  // namespace Application

/// The current world's device information.
namespace Device {
/// See DeriveDeviceId.
const std::string& UniqueIdentifier();
}  // namespace Device

}  // namespace engine
