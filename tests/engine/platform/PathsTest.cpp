/*
 * Checks the order in which the data and config folders are picked from an option and environment
 * variables. The resolvers get a lookup backed by a map instead of the real environment, so the
 * machine that runs the tests cannot change which source wins. A relative option is the exception:
 * its expected path is built from the current folder.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The lambda owns the map, so the lookup outlives the caller's temporary. A name missing from the
// map gives nullopt, which is not the same as a variable set to an empty string.
EnvLookup FakeEnvironment(std::map<std::string, std::string> variables) {
    return
        [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
            auto it = variables.find(name);
            return it == variables.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
}

TEST(ResolveDataDir, CommandLineThenEnvironmentThenXdgThenHome) {
    struct Case {
        const char* what;
        std::string option;
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    // Down to the HOME row, the source that won before is removed or made unusable, so the next
    // one has to win. Explicit folders are used as given, while /xdg becomes /xdg/dermaga.
    std::vector<Case> cases{
        {"--data-dir wins",
         "/opt/run",
         {{"DERMAGA_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}},
         "/opt/run"},
        {"DERMAGA_DATA_DIR next",
         "",
         {{"DERMAGA_DATA_DIR", "/env/"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}},
         "/env/"},
        {"XDG_DATA_HOME next",
         "",
         {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}},
         "/xdg/dermaga"},
        {"a relative XDG_DATA_HOME is ignored",
         "",
         {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/dermaga"},
        {"HOME last", "", {{"HOME", "/home/u"}}, "/home/u/.local/share/dermaga"},
        {"relative overrides start at the current folder",
         "run/data",
         {},
         fs::current_path() / "run/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto resolved = ResolveDataDir(c.option, FakeEnvironment(c.env));
        ASSERT_TRUE(resolved) << resolved.Message();
        EXPECT_EQ(resolved.Value(), c.expected);
    }
}

TEST(ResolveDataDir, WithoutAnyHintItFailsClearly) {
    auto resolved = ResolveDataDir("", FakeEnvironment({}));
    ASSERT_FALSE(resolved);
    // The message has to name HOME, the last source in the order.
    EXPECT_NE(resolved.Message().find("HOME"), std::string::npos);
}

TEST(ResolveConfigDir, XdgConfigHomeThenHome) {
    EXPECT_EQ(
        ResolveConfigDir(FakeEnvironment({{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/h"}})).Value(),
        fs::path("/cfg/dermaga"));
    EXPECT_EQ(ResolveConfigDir(FakeEnvironment({{"HOME", "/h"}})).Value(),
              fs::path("/h/.config/dermaga"));
}

}  // namespace
}  // namespace engine
