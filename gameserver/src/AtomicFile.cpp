#include "gameserver/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace gameserver {
namespace {

Status Failure(const char* what, const std::filesystem::path& file) {
    const int error = errno;
    return Status::Error(std::string(what) + " " + file.string() + ": " + std::strerror(error));
}

Status WriteAll(int fd, std::string_view content, const std::filesystem::path& file) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Failure("cannot write", file);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace

Status WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                           std::filesystem::perms permissions) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string name = ".";
    name += file.filename().string();
    name += ".XXXXXX";
    std::string pattern = (folder / name).string();
    // mkstemp creates the file with mode 0600; fchmod then sets the wanted mode, which for
    // secrets stays 0600 or narrower.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return Failure("cannot create a temporary file next to", file);
    }
    const std::filesystem::path temporary = pattern;
    Status status;
    if (::fchmod(fd, static_cast<mode_t>(permissions)) != 0) {
        status = Failure("cannot set the permissions of", temporary);
    }
    if (status) {
        status = WriteAll(fd, content, temporary);
    }
    if (status && ::fsync(fd) != 0) {
        status = Failure("cannot flush", temporary);
    }
    if (::close(fd) != 0 && status) {
        status = Failure("cannot close", temporary);
    }
    if (status && ::rename(temporary.c_str(), file.c_str()) != 0) {
        status = Failure("cannot replace", file);
    }
    if (!status) {
        ::unlink(temporary.c_str());
        return status;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return Failure("cannot open the folder of", file);
    }
    const bool flushed = ::fsync(dir) == 0;
    ::close(dir);
    return flushed ? Status() : Failure("cannot flush the folder of", file);
}

Status CreatePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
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
