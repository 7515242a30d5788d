/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "testsupport/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>

namespace dermaga::test {

TempFolder::TempFolder(std::string_view purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("dermaga-" + std::string(purpose) + "-XXXXXX"))
            .string();
    // mkdtemp writes the chosen name into pattern itself.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace dermaga::test
