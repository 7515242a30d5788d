/*
 * Produces an identifier of 64 lowercase hex digits that stays the same from run to run.
 * DeriveDeviceId hashes the salted text of the first machine id file that can be read and is not
 * blank, and writes nothing in that case. With no such file it falls back to a random id kept in
 * the data folder, which later runs read back. Both ways give the same shape, so a caller cannot
 * tell them apart by format.
 */
#include "engine/platform/DeviceId.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Changing the salt changes every device's identifier (and so the server's device binding).
constexpr std::string_view kSalt = "dermaga:device-id:v1:";
constexpr std::size_t kIdLength = 64;

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0xf];
    }
    return hex;
}

std::string Sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr);
    return Hex(digest.data(), size);
}

std::string Trimmed(std::string text) {
    // std::isspace is undefined for negative values, so the byte is taken as unsigned char: 0xC3
    // arrives as 195, not -61.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() of the reverse search points one past the last non-space character, so only the
    // trailing run is erased.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// Uppercase digits are refused because Hex writes only lowercase ones.
bool IsValidId(const std::string& id) {
    return id.size() == kIdLength && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string StoredRandomId(const fs::path& dataDir) {
    fs::path file = dataDir / "device-id";
    std::error_code error;
    if (fs::exists(file, error)) {
        auto stored = ReadFile(file);
        if (stored && IsValidId(Trimmed(stored.Value()))) {
            return Trimmed(stored.Value());
        }
        // The bad file is moved before the new id is written to the same path, which would replace
        // its content.
        auto aside = KeepAside(file);
        Log::Warning("Device id file " + file.string() + " is unusable; " +
                     (aside ? "kept it as " + aside.Value().string()
                            : "could not keep it aside: " + aside.Message()) +
                     "; making a new device id");
    }
    // Each byte becomes two hex digits, so 32 bytes give the 64 that IsValidId expects.
    std::array<unsigned char, kIdLength / 2> bytes{};
    RAND_bytes(bytes.data(), static_cast<int>(bytes.size()));
    std::string id = Hex(bytes.data(), bytes.size());
    fs::create_directories(dataDir, error);
    if (Status written = WriteFileAtomic(file, id + "\n", FileAccess::Private); !written) {
        Log::Warning("The device id is kept for this run only: " + written.Message());
    }
    return id;
}

}  // namespace

std::string DeriveDeviceId(const std::vector<fs::path>& machineIdFiles, const fs::path& dataDir) {
    for (const fs::path& file : machineIdFiles) {
        if (auto machineId = ReadFile(file); machineId) {
            std::string id = Trimmed(machineId.Value());
            if (!id.empty()) {
                return Sha256Hex(std::string(kSalt) + id);
            }
        }
    }
    return StoredRandomId(dataDir);
}

}  // namespace engine
