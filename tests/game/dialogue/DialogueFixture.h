#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "HudFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/dialogue/DialogueManager.h"

namespace game::testing {

/// The started game with its dialogue panel, and the scripts written for the tests.
class DialogueTest : public HudTest {
protected:
    void SetUp() override {
        StartGame();
        Dialogue().textDelay = 0;
    }

    DialogueManager& Dialogue() { return *Manager().DialogueManager; }

    /// A compiled script of the tests (tests/game/dialogue/scripts) or, with `content`, of
    /// the content pack.
    static engine::Asset<engine::TextAsset> Script(const std::string& name, bool content = false) {
        std::string path = content
                               ? std::string(DERMAGA_CONTENT_DIR) + "/dialogue/" + name + ".json"
                               : std::string(DIALOGUE_SCRIPTS_DIR) + "/" + name + ".json";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(in.good() || in.eof()) << path;
        return std::make_shared<const engine::TextAsset>(engine::TextAsset{name, text.str()});
    }
    /// A named character, as the interaction flow hands it over.
    static std::shared_ptr<NPCData> Character(const std::string& gender = "female",
                                              int scripts = 2) {
        auto npc = std::make_shared<NPCData>();
        npc->ID = "kantor_test";
        npc->Name = "Sri Wahyuni";
        npc->Gender = gender;
        npc->ImageName = "portrait_sri";
        npc->scenarioRecord.resize(static_cast<std::size_t>(scripts));
        return npc;
    }

    void Start(const std::string& name, std::shared_ptr<NPCData> target = Character()) {
        Dialogue().TargetNPCData = std::move(target);
        Dialogue().StartChapter(Script(name));
        runner.Step();
    }
    /// Jumps the running story to `knot` and shows its first line.
    void JumpTo(const std::string& knot) {
        ASSERT_TRUE(Dialogue().ScriptStory()->ChoosePathString(knot));
        Dialogue().lineFinishedProcessing = true;
        Dialogue().ProcessNextLine();
        runner.Step();
    }
    /// Taps a button (or any shown object) through the event system, as a finger would.
    void Touch(const std::string& name) { Tap(name); }
    /// A finger down and up on the screen: finishes the line, or advances.
    void TapLine() {
        runner.Tap({640, 200});
        runner.Step();
    }
    std::string Line() { return TextOf("DialogueText"); }
    /// The shown text with its markup, as the typewriter wrote it.
    std::string RawLine() {
        return Find("DialogueText")->GetComponent<engine::ui::Text>()->GetText();
    }
    std::string ChoiceText(int i) { return TextOf("Choice" + std::to_string(i)); }
    bool ChoiceShown(int i) { return Shown("Choice" + std::to_string(i)); }
};

}  // namespace game::testing
