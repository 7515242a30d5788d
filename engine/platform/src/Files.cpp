/*
 * Writes files atomically with chosen permissions, and moves unusable files to a time-stamped name
 * so that a caller can start afresh at the old path.
 */
#include "engine/platform/Files.h"

#include <ctime>
#include <string>

#include "common/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

Status WriteFileAtomic(const fs::path& path, std::string_view data, FileAccess access) {
    using fs::perms;
    // Private gives mode 0600, anything else 0644.
    perms mode = access == FileAccess::Private ? perms::owner_read | perms::owner_write
                                               : perms::owner_read | perms::owner_write |
                                                     perms::group_read | perms::others_read;
    return dermaga::WriteFileAtomic(path, data, mode);
}

Result<fs::path> KeepAside(const fs::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string base = path.string() + ".corrupt-" + stamp;
    fs::path aside = base;
    std::error_code error;
    // The stamp counts whole seconds, so two files set aside within one second would share a name,
    // and a POSIX rename replaces an existing target. The loop tries the plain name, then "-2",
    // "-3" and so on.
    for (int n = 2; fs::exists(aside, error); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    fs::rename(path, aside, error);
    if (error) {
        return Result<fs::path>::Error("Cannot move " + path.string() +
                                       " aside: " + error.message());
    }
    return aside;
}

}  // namespace engine
