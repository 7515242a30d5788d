/*
 * Exercises the static calls of Prefs, Application and Device against the platform service of a
 * world. The fixture points that service at a temporary folder before the test body runs. The
 * static calls take no world, so the tests judge them by their results and by the files they
 * leave.
 */
#include <gtest/gtest.h>

#include <string>

#include "testsupport/TempFolder.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

using dermaga::test::TempFolder;

/// A world whose platform files live in a fresh temporary folder.
class PlatformTest : public ::testing::Test {
protected:
    // Both members are already built when this body runs. The folder is declared before the world,
    // so it is destroyed after it.
    PlatformTest() { Configure(world); }
    void Configure(World& w) {
        w.Service<Platform>().Configure(
            {folder / "data", folder / "config", {folder / "machine-id"}});
    }
    TempFolder folder;
    World world;
};

TEST_F(PlatformTest, PreferencesGoToTheConfigFolderAndComeBackInTheNextRun) {
    Prefs::SetInt("MusicOn", 0);
    Prefs::SetFloat("SFXVOL", 0.75f);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(std::filesystem::exists(folder / "config/prefs.json"));

    // Stands for the next run: nothing is handed over from the first world, and only the folders
    // are the same.
    World next;
    Configure(next);
    EXPECT_TRUE(Prefs::HasKey("MusicOn"));
    // The fallback 1 differs from the saved 0, so a lost value would show.
    EXPECT_EQ(Prefs::GetInt("MusicOn", 1), 0);
    EXPECT_EQ(Prefs::GetFloat("SFXVOL"), 0.75f);
}

TEST_F(PlatformTest, DataPathHasNoTrailingSeparator) {
    world.Service<Platform>().Configure({folder.Path() / "data/", folder / "config", {}});
    EXPECT_EQ(Application::PersistentDataPath(), (folder / "data").string());
}

TEST_F(PlatformTest, DeviceIdentifierIsFixedForTheWorld) {
    ASSERT_TRUE(WriteFileAtomic(folder / "machine-id", "abc\n"));
    const std::string id = Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 64u);
    // With its source file gone, the same id can only come back if it was remembered from the
    // first call.
    std::filesystem::remove(folder / "machine-id");
    EXPECT_EQ(Device::UniqueIdentifier(), id);
}

TEST_F(PlatformTest, ReachabilityOverrideAndApplicationState) {
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::InternetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);

    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    // Zero is not kept as a rate; it reads back as -1, the value before a target was set.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::TargetFrameRate(), -1);

    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace engine
