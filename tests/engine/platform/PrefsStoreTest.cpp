/*
 * Drives PrefsStore against files in temporary folders. Setters change values in memory, Save
 * writes them to the file and Load reads them, so the round-trip tests save with one store and
 * check with a second one on the same path. Other tests cover refused values, saves with nothing
 * to write and saves that cannot succeed. A file that Load cannot use must be kept under a name
 * containing .corrupt-, which AsideFiles looks for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using dermaga::test::TempFolder;

// Looks at the file names directly inside the folder, not at the full paths, so a parent folder's
// name cannot cause a match. The iterator throws if the folder does not exist.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(PrefsStore, ValuesSurviveSaveAndLoadWithTheirTypes) {
    TempFolder folder;
    fs::path file = folder / "config/prefs.json";  // the folder is made on save
    {
        PrefsStore prefs(file);
        prefs.Load();
        prefs.SetInt("MusicOn", 1);
        // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int
        // before the minus is applied.
        prefs.SetInt("Big", -2147483647 - 1);
        prefs.SetFloat("BGMVOL", 0.3f);
        prefs.SetFloat("Whole", 1.0f);
        prefs.SetString("DialogueSaveEnabled", "true");
        // Covers escaping and encoding: quotes have to be escaped in JSON, and the last two bytes
        // are one UTF-8 character.
        prefs.SetString("Name", "Siti \"Ayu\" \xC3\xA9");
        ASSERT_TRUE(prefs.Save());
    }
    PrefsStore prefs(file);
    prefs.Load();
    EXPECT_EQ(prefs.GetInt("MusicOn"), 1);
    EXPECT_EQ(prefs.GetInt("Big"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetFloat("BGMVOL"), 0.3f);
    EXPECT_EQ(prefs.GetFloat("Whole"), 1.0f);  // stays a float, not an int
    // Asking for an int where a float is stored gives the fallback, even though 1.0 has an exact
    // int value. The file therefore has to record 1.0 differently from 1.
    EXPECT_EQ(prefs.GetInt("Whole", -5), -5);
    EXPECT_EQ(prefs.GetString("DialogueSaveEnabled"), "true");
    EXPECT_EQ(prefs.GetString("Name"), "Siti \"Ayu\" \xC3\xA9");
}

TEST(PrefsStore, MissingKeysAndOtherTypesGiveTheFallback) {
    // The store is neither loaded nor saved here, so the path is never needed and the test works
    // on memory alone.
    PrefsStore prefs("/nonexistent/prefs.json");
    prefs.SetInt("SoundOn", 1);
    EXPECT_TRUE(prefs.HasKey("SoundOn"));
    EXPECT_FALSE(prefs.HasKey("MusicOn"));
    EXPECT_EQ(prefs.GetInt("MusicOn", 7), 7);
    EXPECT_EQ(prefs.GetFloat("SoundOn", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("SoundOn", "none"), "none");

    prefs.SetString("SoundOn", "yes");  // a key can change its type
    EXPECT_EQ(prefs.GetInt("SoundOn", 3), 3);
    prefs.DeleteKey("SoundOn");
    EXPECT_FALSE(prefs.HasKey("SoundOn"));
}

TEST(PrefsStore, DeletionsAreSavedAndNonFiniteFloatsAreRefused) {
    TempFolder folder;
    PrefsStore prefs(folder / "prefs.json");
    prefs.SetInt("A", 1);
    prefs.SetInt("B", 2);
    prefs.SetFloat("C", 0.25f);
    LogCapture log;
    // JSON has no way to write infinity. The setter refuses it with a warning that names the key,
    // and the earlier 0.25 stays in place.
    prefs.SetFloat("C", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"C\""));
    EXPECT_EQ(prefs.GetFloat("C"), 0.25f);
    ASSERT_TRUE(prefs.Save());
    prefs.DeleteKey("A");
    ASSERT_TRUE(prefs.Save());

    PrefsStore reloaded(folder / "prefs.json");
    reloaded.Load();
    EXPECT_FALSE(reloaded.HasKey("A"));
    EXPECT_EQ(reloaded.GetInt("B"), 2);

    reloaded.DeleteAll();
    ASSERT_TRUE(reloaded.Save());
    PrefsStore empty(folder / "prefs.json");
    empty.Load();
    EXPECT_FALSE(empty.HasKey("B"));
}

TEST(PrefsStore, SaveWithoutChangesWritesNothing) {
    TempFolder folder;
    PrefsStore prefs(folder / "prefs.json");
    prefs.Load();
    // Succeeds without creating a file, because there is no change to write.
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(fs::exists(folder / "prefs.json"));
    prefs.SetInt("A", 1);
    ASSERT_TRUE(prefs.Save());
    // Removing the file makes a write visible: if the next Save wrote anything, the file would be
    // back.
    fs::remove(folder / "prefs.json");
    prefs.SetInt("A", 1);  // the same value: nothing changed
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(fs::exists(folder / "prefs.json"));
}

TEST(PrefsStore, SaveFailureIsReported) {
    TempFolder folder;
    ASSERT_TRUE(WriteFileAtomic(folder / "file", "x"));
    // The parent "file" is a regular file, so no folder can be created at that path.
    PrefsStore prefs(folder / "file/prefs.json");  // its folder cannot be made
    prefs.SetInt("A", 1);
    Status saved = prefs.Save();
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.Message().empty());
}

TEST(PrefsStore, UnusableFileIsKeptAsideWithAWarningAndDefaultsApply) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The first text lacks its two closing braces. 4294967296 is 2^32 and would become 0 if cut to
    // 32 bits, while 1e300 is far above the largest float, about 3.4e38.
    std::vector<Case> cases{
        {"not JSON", "{\"format\": 1, \"values\": {\"MusicOn\": 1"},
        {"empty", ""},
        {"another format", R"({"format": 2, "values": {}})"},
        {"format of the wrong type", R"({"format": "1", "values": {}})"},
        {"not an object", R"([1, 2])"},
        {"a value of an unknown type", R"({"format": 1, "values": {"MusicOn": true}})"},
        {"an int too large", R"({"format": 1, "values": {"MusicOn": 4294967296}})"},
        {"a float too large", R"({"format": 1, "values": {"BGMVOL": 1e300}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        fs::path file = folder / "prefs.json";
        ASSERT_TRUE(WriteFileAtomic(file, c.content));

        LogCapture log;
        PrefsStore prefs(file);
        prefs.Load();

        EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string()));
        // One bad value spoils the whole file, and no values are kept from a text that breaks off.
        // This check tells the difference in the first case, where the stored 1 equals the
        // fallback used below.
        EXPECT_FALSE(prefs.HasKey("MusicOn"));
        EXPECT_EQ(prefs.GetInt("MusicOn", 1), 1);
        auto aside = AsideFiles(folder.Path());
        ASSERT_EQ(aside.size(), 1u);
        // The content must be kept byte for byte, so that a user can still recover values from it.
        EXPECT_EQ(ReadFile(aside[0]).Value(), c.content);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, aside[0].string()));

        prefs.SetInt("MusicOn", 0);
        ASSERT_TRUE(prefs.Save());
        // The count stays at one: saving neither removes the kept file nor adds another.
        EXPECT_EQ(AsideFiles(folder.Path()).size(), 1u);  // saving keeps the bad file
    }
}

}  // namespace
}  // namespace engine
