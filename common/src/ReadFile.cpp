/*
 * Reads a whole file into memory byte for byte, giving either its contents or an error that names
 * the path.
 */
#include "common/ReadFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace dermaga {

Result<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Result<std::string>::Error("Cannot read " + path.string() + ": " +
                                          std::strerror(errno));
    }
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it yields an empty string and no
    // error.
    text << in.rdbuf();
    if (in.bad()) {
        return Result<std::string>::Error("Cannot read " + path.string());
    }
    return text.str();
}

}  // namespace dermaga
