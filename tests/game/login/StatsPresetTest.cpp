/*
 * Checks the loading of a stats preset from JSON: the content's own preset has to yield its five
 * categories in order, and malformed ones have to fail with a message that names the file and the
 * problem. The broken presets are written one after another to a temporary folder and passed to
 * the loader as asset files.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "game/login/StatsPresetFile.h"

namespace game {
namespace {

engine::AssetFile FileWith(const std::filesystem::path& folder, const std::string& text) {
    const std::filesystem::path path = folder / "Preset.stats.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the file is loaded. Each call overwrites the previous case.
    std::ofstream(path) << text;
    engine::AssetFile file;
    file.path = path;
    file.name = "Preset";
    file.label = "presets/Preset.stats.json";
    return file;
}

TEST(StatsPreset, TheContentsCategoriesLoadInOrder) {
    engine::AssetFile file;
    file.path =
        std::filesystem::path(DERMAGA_CONTENT_DIR) / "presets" / "ValueCategories.stats.json";
    file.name = "ValueCategories";
    file.label = "presets/ValueCategories.stats.json";
    auto preset = LoadStatsPreset(file);
    ASSERT_TRUE(preset) << preset.Message();
    ASSERT_EQ(preset->StatsList.size(), 5u);
    const char* keys[] = {"K", "L", "M", "P", "R"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(preset->StatsList[i].Name, keys[i]);
        EXPECT_FALSE(preset->StatsList[i].DisplayName.empty());
    }
    EXPECT_EQ(preset->name, "ValueCategories");
}

TEST(StatsPreset, BrokenFilesAreRefusedNamingTheProblem) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dermaga-stats-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer rather than a literal.
    const std::filesystem::path folder = mkdtemp(pattern.data());
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"Name": "V", "StatsList": [], "Extra": 1})", "unknown field 'Extra'"},
        {R"({"Name": "V"})", "'StatsList' must be a list"},
        {R"({"Name": "V", "StatsList": [{"Name": "K"}]})", "'DisplayName' must be a text"},
        {R"({"Name": "V", "StatsList": [{"Name": "K", "DisplayName": "a"},
            {"Name": "K", "DisplayName": "b"}]})",
         "StatsList[1]: the name 'K'"},
    };
    // The last case repeats the name "K"; its message says StatsList[1] because entries are
    // counted from 0 and the second one is at fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto preset = LoadStatsPreset(FileWith(folder, c.text));
        ASSERT_FALSE(preset);
        EXPECT_NE(preset.Message().find(c.fragment), std::string::npos) << preset.Message();
        // Messages begin with the asset's label, not with its path in the temporary folder.
        EXPECT_EQ(preset.Message().rfind("presets/Preset.stats.json", 0), 0u) << preset.Message();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
