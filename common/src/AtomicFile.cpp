/*
 * Writes a file through a mkstemp sibling and POSIX calls, turning a failed step into a Status
 * with the step's name and the errno text. The order carries the guarantee: the data is synced
 * before the rename, so the target name never refers to content still waiting to reach the disk.
 * Until the rename, each failure goes through one cleanup lambda.
 */
#include "common/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace dermaga {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

Status WriteError(const fs::path& path, const char* step, int error) {
    return Status::Error("Cannot write " + path.string() + ": " + step +
                         " failed: " + ErrnoText(error));
}

bool WriteAll(int fd, std::string_view data) {
    // write may take fewer bytes than asked: if it takes 4 of 10, the view shrinks to the last 6
    // and the loop goes on. Empty data succeeds without a call.
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is no error.
bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

}  // namespace

Status WriteFileAtomic(const fs::path& path, std::string_view data, fs::perms permissions) {
    // A bare file name has an empty parent, so the current folder stands in. Sharing the target's
    // folder matters because rename cannot cross file systems.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string name = ".";
    name += path.filename().string();
    name += ".XXXXXX";
    std::string pattern = (folder / name).string();
    // mkstemp overwrites the six X in place, so it needs a writable, null-terminated buffer;
    // "a/b.txt" gives "a/.b.txt.XXXXXX".
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');

    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return WriteError(path, "creating the temporary file", errno);
    }
    auto abandon = [&](const char* step) {
        // Saved first, because close and unlink may overwrite errno.
        int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temp.data());
        return WriteError(path, step, error);
    };
    // mkstemp made the file private; it only ever widens to what was asked.
    if (::fchmod(fd, static_cast<mode_t>(permissions)) != 0) {
        return abandon("setting the file mode");
    }
    if (!WriteAll(fd, data)) {
        return abandon("writing");
    }
    if (::fsync(fd) != 0) {
        return abandon("flushing to disk");
    }
    int closed = ::close(fd);
    // Cleared even when close failed, so that abandon does not close a descriptor number that may
    // already be in use again.
    fd = -1;
    if (closed != 0) {
        return abandon("closing");
    }
    if (::rename(temp.data(), path.c_str()) != 0) {
        return abandon("renaming the temporary file");
    }
    if (!SyncFolder(folder)) {
        return WriteError(path, "flushing the folder", errno);
    }
    return {};
}

}  // namespace dermaga
