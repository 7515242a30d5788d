#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ReadFile.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseUILoadingScreen.h"
#include "game/core/BaseUIManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSubmitter.h"
#include "game/ui/UIGeneralController.h"
#include "testsupport/TempFolder.h"

namespace game::testing {

/// A HUD that records what the game flow asked of it.
class RecordingHud : public BaseUIManager {
public:
    int refreshes = 0;
    std::vector<std::string> locations;
    /// Whether the HUD has a day report to open.
    bool hasReport = true;
    int reportsOpened = 0;

    void UpdateStatusDisplay() override { ++refreshes; }
    void SetLocationText(const std::string& text) override { locations.push_back(text); }
    bool OpenDayReport() override {
        reportsOpened += hasReport ? 1 : 0;
        return hasReport;
    }

protected:
    void Start() override { GameManager::Instance().UIManager = this; }
};

/// A loading screen that writes "Show(i)" and "Close" to its journal.
class RecordingLoadingScreen : public BaseUILoadingScreen {
public:
    std::vector<std::string> journal;
    bool shown = false;

    void Show(int index) override {
        journal.push_back("Show(" + std::to_string(index) + ")");
        shown = true;
    }
    void Close() override {
        journal.push_back("Close");
        shown = false;
    }
};

/// A server that keeps each save submission until the test completes it.
class RecordingSubmitter : public SaveSubmitter {
public:
    struct Call {
        std::string wemp, saveData, deviceId;
        Completion onComplete;
    };
    std::vector<Call> calls;

    void SubmitSave(const std::string& wemp, const std::string& saveData,
                    const std::string& deviceId, Completion onComplete) override {
        calls.push_back({wemp, saveData, deviceId, std::move(onComplete)});
    }

protected:
    void Awake() override { Register(*this); }
};

/// The text of a fixture file, without its trailing line break.
inline std::string ReadFixture(const std::string& name) {
    dermaga::Result<std::string> text =
        dermaga::ReadFile(std::string(DERMAGA_TEST_DIR) + "/fixtures/" + name);
    EXPECT_TRUE(text) << text.Message();
    std::string s = text ? text.Value() : std::string();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) {
        s.pop_back();
    }
    return s;
}

/// A headless world with fresh temporary data and preferences folders.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        engine::PlatformConfig config;
        config.dataDir = root_ / "data";
        config.configDir = root_ / "config";
        config.machineIdFiles.clear();
        world.Service<engine::Platform>().Configure(config);
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        // The model exists before anything else, as the splash scene makes it.
        GameData::Instance();
    }

    /// Steps frames of `seconds` each.
    void Step(int frames = 1, float seconds = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            world.Step(seconds);
        }
    }
    GameData& Model() { return GameData::Instance(); }
    std::filesystem::path SavePath(const std::string& file) const {
        return root_ / "data" / "savedata" / file;
    }
    /// Files of the save folder whose names contain `fragment`.
    std::vector<std::filesystem::path> SaveFilesWith(const std::string& fragment) const {
        std::vector<std::filesystem::path> found;
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(root_ / "data" / "savedata", ignored)) {
            if (entry.path().filename().string().find(fragment) != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    /// Replaces the model by a fresh one, as a restart would (the files stay).
    GameData& FreshModel() {
        GameData& old = Model();
        engine::Singleton<GameData>::Unregister(old);
        engine::Destroy(&old.Owner());
        GameData& fresh = Model();
        Step();
        return fresh;
    }

    engine::World world;
    engine::HeadlessRunner runner{world, 0.1f};

private:
    dermaga::test::TempFolder root_{"core"};
};

/// The shared popups under a holder, as the persistent UI scene has them.
struct Popups {
    UIPopup* popup;
    UIPopupConfirm* confirm;
    engine::ui::Text* popupText;
    engine::ui::Text* confirmText;

    static Popups Create() {
        auto& holder = engine::SceneObject::Create("Popups");
        auto& controller = holder.AddComponent<UIGeneralController>();
        Popups p{};
        p.popup = &MakePanel<UIPopup>(holder, "Popup", p.popupText);
        p.confirm = &MakePanel<UIPopupConfirm>(holder, "PopupConfirm", p.confirmText);
        controller.SetPopups(p.popup, p.confirm);
        return p;
    }

private:
    template <class P>
    static P& MakePanel(engine::SceneObject& holder, const char* name, engine::ui::Text*& text) {
        auto& object = engine::SceneObject::CreateWith<engine::ui::RectTransform>(
            name, &holder.GetTransform());
        auto& panel = engine::SceneObject::CreateWith<engine::ui::RectTransform>(
            "Panel", &object.GetTransform());
        text = &engine::SceneObject::CreateWith<engine::ui::RectTransform>("Text",
                                                                           &panel.GetTransform())
                    .AddComponent<engine::ui::Text>();
        auto& component = object.AddComponent<P>();
        component.panel = &panel;
        component.text = text;
        return component;
    }
};

}  // namespace game::testing
