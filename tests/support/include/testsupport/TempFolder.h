#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dermaga::test {

/// A fresh folder under the system's temporary folder, "dermaga-<purpose>-XXXXXX", removed with
/// everything in it. Throws when no folder can be made.
class TempFolder {
public:
    explicit TempFolder(std::string_view purpose = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace dermaga::test
