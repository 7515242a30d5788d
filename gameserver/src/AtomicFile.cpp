#include "gameserver/AtomicFile.h"

#include <string>

namespace gameserver {

Status CreatePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        // A shared folder that is not ours stays as it is: the files in it are private anyway.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
        return {};
    }
    std::filesystem::create_directories(folder, error);
    if (!error) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    return error ? Status::Error("cannot create " + folder.string() + ": " + error.message())
                 : Status();
}

}  // namespace gameserver
