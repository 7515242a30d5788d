#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// The device's unique identifier: 64 lowercase hex digits, stable for this machine and this
/// app. It is the SHA-256 of the first non-empty machine id file together with an app salt,
/// so the raw machine id never leaves the device. Without a machine id, a random identifier
/// is made once and kept in `dataDir`/device-id (an unusable one is kept aside and replaced).
/// Never fails: when the random identifier cannot be stored, it is used for this run only
/// and a warning is logged.
std::string DeriveDeviceId(const std::vector<std::filesystem::path>& machineIdFiles,
                           const std::filesystem::path& dataDir);

}  // namespace engine
