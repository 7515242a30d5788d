// F5 in development, through the input path: a changed script is compiled by node beside the
// running game and reloaded into its asset registry; a broken one leaves the old script and
// says why.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "HudFixture.h"
#include "game/app/DevReload.h"
#include "game/core/AssetManager.h"
#include "game/dialogue/DialogueManager.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOldLine = "Selamat pagi, Pak Andi! Pagi ini ramai sekali, ya.";
constexpr const char* kNewLine = "Halo, Pak Andi! Kapal ketiga baru saja sandar.";

class DevReloadTest : public HudTest {
protected:
    void SetUp() override {
        fs::copy(DERMAGA_CONTENT_DIR, content(), fs::copy_options::recursive);
        // A copy gets fresh dates in copying order: as in the repository, every compiled
        // script starts newer than its source.
        const auto now = fs::file_time_type::clock::now();
        for (const auto& entry : fs::recursive_directory_iterator(content() / "dialogue")) {
            const bool source = entry.path().extension() == ".ink";
            if (source || entry.path().extension() == ".json") {
                fs::last_write_time(entry.path(), source ? now - std::chrono::hours(1) : now);
            }
        }
        EnableDevReload(world, content(), fs::path(DERMAGA_TOOLS_DIR) / "ink" / "compile.js");
        Model().PlayerName = "Andi";
        Model().Gender = "male";
        StartGame(true, content());
        Manager().DialogueManager->textDelay = 0;
    }

    fs::path content() const { return copy_.Path() / "content"; }
    fs::path source() const { return content() / "dialogue" / "src" / "lalu_sapa_pagi.ink"; }

    /// Replaces `from` with `to` in the script's source, dated after its compiled JSON.
    void EditSource(const std::string& from, const std::string& to) {
        std::ifstream in(source());
        std::stringstream text;
        text << in.rdbuf();
        std::string ink = text.str();
        const auto at = ink.find(from);
        ASSERT_NE(at, std::string::npos);
        ink.replace(at, from.size(), to);
        std::ofstream(source(), std::ios::trunc) << ink;
        const fs::path compiled = content() / "dialogue" / "lalu_sapa_pagi.json";
        fs::last_write_time(source(), fs::last_write_time(compiled) + std::chrono::seconds(2));
    }

    /// F5 as a key press, then frames until the reload is logged (node runs in real time).
    void PressF5(engine::LogCapture& log) {
        runner.PressKey(engine::Key::F5);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!log.Contains("script(s) reloaded") && std::chrono::steady_clock::now() < deadline) {
            runner.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(log.Contains("script(s) reloaded"));
        runner.Step();
    }

    /// The first line the registry's script shows when a conversation starts with it.
    std::string FirstLine() {
        DialogueManager& dialogue = *Manager().DialogueManager;
        dialogue.TargetNPCData = std::make_shared<NPCData>();
        dialogue.StartChapter("lalu_sapa_pagi");
        runner.Step(3);
        return TextOf("DialogueText");
    }

private:
    dermaga::test::TempFolder copy_{"dev-reload"};
};

TEST_F(DevReloadTest, AChangedScriptIsCompiledAndStartsWithItsNewText) {
    ASSERT_EQ(FirstLine(), kOldLine);
    EditSource("Selamat pagi, {p_pronoun_mid} {player_name}! Pagi ini ramai sekali, ya.",
               "Halo, {p_pronoun_mid} {player_name}! Kapal ketiga baru saja sandar.");
    engine::LogCapture log;
    PressF5(log);
    EXPECT_TRUE(log.Contains("compiling 1 changed script(s)"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "compile failed"));
    EXPECT_EQ(FirstLine(), kNewLine);
}

TEST_F(DevReloadTest, AScriptThatFailsToCompileKeepsItsOldVersionAndSaysWhy) {
    EditSource("-> question\n\n=== question ===", "-> nowhere\n\n=== question ===");
    engine::LogCapture log;
    PressF5(log);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "compile failed, the old script stays"));
    EXPECT_TRUE(Shown("popupText"));
    const std::string popup = TextOf("popupText");
    EXPECT_EQ(popup.rfind("Skrip gagal dikompilasi, versi lama tetap dipakai.\n", 0), 0u) << popup;
    EXPECT_NE(popup.find("\nlalu_sapa_pagi.ink baris 8: Divert target not found"),
              std::string::npos)
        << popup;
    EXPECT_EQ(FirstLine(), kOldLine);
}

}  // namespace
}  // namespace game::testing
