/*
 * Checks that a device id is derived from the first machine id file with content, and otherwise
 * from a random id kept in a data folder. Each test runs in a temporary folder and passes its own
 * paths, so the real machine's id plays no part. Calling twice with the same paths and comparing
 * the ids shows that the result lasts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "testsupport/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using dermaga::test::TempFolder;

const std::string kMachineId = "3d1219c7c4c5404aaa1f6d2a48adfda4";

// An id is 64 lower-case hex digits; upper case or a trailing newline fails.
bool LooksLikeId(const std::string& id) {
    return id.size() == 64 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

TEST(DeviceId, IsStableHashedAndNeverTheRawMachineId) {
    TempFolder folder;
    ASSERT_TRUE(WriteFileAtomic(folder / "machine-id", kMachineId + "\n"));
    ASSERT_TRUE(WriteFileAtomic(folder / "other-id", "0123456789abcdef0123456789abcdef\n"));

    std::string id = DeriveDeviceId({folder / "machine-id"}, folder / "data");

    EXPECT_TRUE(LooksLikeId(id)) << id;
    EXPECT_EQ(id.find(kMachineId), std::string::npos);
    EXPECT_EQ(DeriveDeviceId({folder / "machine-id"}, folder / "data"), id);
    EXPECT_NE(DeriveDeviceId({folder / "other-id"}, folder / "data"), id);
    // The first usable file counts; a missing or blank one is skipped.
    ASSERT_TRUE(WriteFileAtomic(folder / "blank", " \n"));
    EXPECT_EQ(
        DeriveDeviceId({folder / "none", folder / "blank", folder / "machine-id"}, folder / "data"),
        id);
    EXPECT_FALSE(fs::exists(folder / "data"));  // nothing stored when there is a machine id
}

TEST(DeviceId, WithoutMachineIdARandomIdIsStoredPrivatelyAndReused) {
    TempFolder folder;
    std::string id = DeriveDeviceId({folder / "none"}, folder / "data");
    EXPECT_TRUE(LooksLikeId(id)) << id;
    EXPECT_EQ(DeriveDeviceId({folder / "none"}, folder / "data"), id);
    EXPECT_EQ(ReadFile(folder / "data/device-id").Value(), id + "\n");
    struct stat info {};
    stat((folder / "data/device-id").c_str(), &info);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A second empty folder has nothing to reuse. A different id there shows that the stored one
    // is random and not worked out from the machine.
    TempFolder another;
    EXPECT_NE(DeriveDeviceId({another / "none"}, another / "data"), id);
}

TEST(DeviceId, UnusableStoredIdIsKeptAsideAndReplaced) {
    TempFolder folder;
    fs::create_directory(folder / "data");
    ASSERT_TRUE(WriteFileAtomic(folder / "data/device-id", "not an id"));

    LogCapture log;
    std::string id = DeriveDeviceId({folder / "none"}, folder / "data");

    EXPECT_TRUE(LooksLikeId(id));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, (folder / "data/device-id").string()));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder / "data")) {
        // Searching backwards from position 0 matches only at the start of the name, so whatever
        // follows the prefix may vary.
        if (entry.path().filename().string().rfind("device-id.corrupt-", 0) == 0) {
            ++aside;
            EXPECT_EQ(ReadFile(entry.path()).Value(), "not an id");
        }
    }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(DeriveDeviceId({folder / "none"}, folder / "data"), id);
}

}  // namespace
}  // namespace engine
