/*
 * Checks file writing that either replaces a file whole or leaves the old one untouched, reading
 * that names what it could not find, and setting a file aside under a fresh name. Failures are
 * provoked for real in temporary folders, with a process-wide size limit standing in for a full
 * disk. Folder listings before and after a failed write show whether a temporary file stayed
 * behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/TempFolder.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using dermaga::test::TempFolder;

// Sorted, because directory_iterator gives entries in no fixed order and the tests compare whole
// lists.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Gives only the permission bits; when stat fails, the zeroed struct makes the result 0.
mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNothingElseBehind) {
    TempFolder folder;
    fs::path file = folder / "save.json";
    ASSERT_TRUE(WriteFileAtomic(file, "first"));
    ASSERT_TRUE(WriteFileAtomic(file, "second, longer"));
    EXPECT_EQ(ReadFile(file).Value(), "second, longer");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"save.json"});
    EXPECT_EQ(ModeOf(file), 0644u);

    ASSERT_TRUE(WriteFileAtomic(folder / "keys", "secret", FileAccess::Private));
    EXPECT_EQ(ModeOf(folder / "keys"), 0600u);
}

/// Makes every write past `bytes` of any file fail (EFBIG) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write return an
        // error that the code under test can handle, so this has to be in place before the limit
        // drops.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(WriteFileAtomic, FailedWritesKeepTheOldFileAndNameTheTarget) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> prepare;
        std::string target;
        std::function<Status(const fs::path& target)> write;
    };
    const std::string big(64 * 1024, 'x');
    std::vector<Case> cases{
        {"the disk refuses the data", [](const fs::path&) {}, "save.json",
         [&](const fs::path& target) {
             // Lives just for this call: the limit holds for the whole process and would hit later
             // writes too. The 64 KiB text runs into it after 1024 bytes.
             FileSizeLimit limit(1024);
             return WriteFileAtomic(target, big);
         }},
        {"the target is a folder", [](const fs::path& f) { fs::create_directory(f / "taken"); },
         "taken", [&](const fs::path& target) { return WriteFileAtomic(target, "new"); }},
        {"the folder is missing", [](const fs::path&) {}, "missing/save.json",
         [&](const fs::path& target) { return WriteFileAtomic(target, "new"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ASSERT_TRUE(WriteFileAtomic(folder / "save.json", "old"));
        c.prepare(folder.Path());
        // Taken after prepare, so that the folder it may create counts as there from the start.
        auto before = Names(folder.Path());

        Status status = c.write(folder / c.target);

        ASSERT_FALSE(status);
        EXPECT_NE(status.Message().find((folder / c.target).string()), std::string::npos)
            << status.Message();
        EXPECT_EQ(ReadFile(folder / "save.json").Value(), "old");
        EXPECT_EQ(Names(folder.Path()), before);  // no temporary file left
    }
}

TEST(ReadFile, MissingFileIsAnErrorNamingIt) {
    TempFolder folder;
    auto read = ReadFile(folder / "nothing.txt");
    ASSERT_FALSE(read);
    EXPECT_NE(read.Message().find("nothing.txt"), std::string::npos);
}

TEST(KeepAside, MovesTheFileToAFreshNameEachTime) {
    TempFolder folder;
    fs::path file = folder / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(file, "one"));
    auto first = KeepAside(file);
    // The same path is filled again, so the second call has to find a name the first has not used.
    ASSERT_TRUE(WriteFileAtomic(file, "two"));
    auto second = KeepAside(file);

    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Value(), second.Value());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(first.Value()).Value(), "one");
    EXPECT_EQ(ReadFile(second.Value()).Value(), "two");
    EXPECT_EQ(first.Value().filename().string().rfind("prefs.json.corrupt-", 0), 0u);

    EXPECT_FALSE(KeepAside(file));  // nothing there any more
}

}  // namespace
}  // namespace engine
