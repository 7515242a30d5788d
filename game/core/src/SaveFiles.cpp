/*
 * Names the save files and wraps the file operations on them, reporting failures as return values
 * instead of throwing filesystem exceptions. All paths derive from Folder(), which Write creates
 * on demand.
 */
#include "SaveFiles.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace game::savefiles {

namespace fs = std::filesystem;

std::string Folder() {
    return engine::Application::PersistentDataPath() + "/savedata";
}

std::string JsonPath() {
    return Folder() + "/savedata.json";
}

std::string BinaryPath() {
    return Folder() + "/savedata.dat";
}

std::string AccountPath() {
    return Folder() + "/user.dat";
}

bool Exists(const std::string& path) {
    // With the error_code overload a path that cannot be queried counts as absent instead of
    // throwing.
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<std::string> Read(const std::string& path) {
    if (!Exists(path)) {
        return std::nullopt;
    }
    engine::Result<std::string> bytes = engine::ReadFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::move(bytes).Value();
}

engine::Status Write(const std::string& path, const std::string& bytes, engine::FileAccess access) {
    std::error_code error;
    // A folder that already exists is not an error here, so this can run before every write.
    fs::create_directories(Folder(), error);
    if (error) {
        return engine::Status::Error("Cannot create " + Folder() + ": " + error.message());
    }
    return engine::WriteFileAtomic(path, bytes, access);
}

// False covers both a file that was not there and one that could not be deleted.
bool Remove(const std::string& path) {
    std::error_code error;
    return fs::remove(path, error);
}

std::string SetAside(const std::string& path) {
    engine::Result<fs::path> aside = engine::KeepAside(path);
    return aside ? aside.Value().string() : std::string();
}

}  // namespace game::savefiles
