#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/app/MainSceneStart.h"
#include "game/app/ServerConnection.h"
#include "game/core/AccountFile.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/server/ZELServerManager.h"
#include "game/ui/UIGeneralController.h"
#include "game/ui/UIPopup.h"

namespace game::testing {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The game as it starts for a player: the content's splash scene, the title scene and the
/// main scene, headless, with fresh data and preferences folders, talking to its embedded
/// server (with the demo account and its active event) over loopback.
class LoginTest : public ::testing::Test {
protected:
    LoginTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dermaga-login-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        engine::PlatformConfig config;
        config.dataDir = DataDir();
        config.configDir = root_ / "config";
        config.machineIdFiles.clear();
        world.Service<engine::Platform>().Configure(config);
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        RegisterContentTypes(world.Service<engine::ContentPack>());
        StartServer();
    }
    ~LoginTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path DataDir() const { return root_ / "data"; }
    std::filesystem::path AccountFile() const { return DataDir() / "savedata" / "user.dat"; }
    std::filesystem::path SaveFile() const { return DataDir() / "savedata" / "savedata.dat"; }

    /// Starts (again) the embedded server on the same files, on a new port.
    void StartServer() {
        server_.reset();
        auto opened = ServerConnection::Open(world, DataDir(), {});
        ASSERT_TRUE(opened) << opened.Message();
        server_.emplace(std::move(opened.Value()));
    }
    /// Stops the server: requests now fail as against a dead server.
    void StopServer() { server_.reset(); }

    /// Steps frames until `condition` holds, giving the server real time between them.
    ::testing::AssertionResult StepUntil(const std::function<bool()>& condition,
                                         const std::string& what, double seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return ::testing::AssertionFailure() << "gave up waiting for " << what;
            }
            runner.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult WaitForScene(const std::string& name) {
        return StepUntil([this, name] { return world.Scenes().GetSceneByName(name) != nullptr; },
                         "the scene " + name);
    }
    /// Starts at the splash and waits for the title's tap prompt.
    void StartAtSplash() {
        StartSplashScreen(world, DERMAGA_CONTENT_DIR);
        ASSERT_TRUE(WaitForScene("TitleScene"));
        ASSERT_TRUE(StepUntil([this] { return Shown("TapToStart"); }, "the tap prompt"));
    }
    /// Waits until the game manager of the main scene has started the game.
    ::testing::AssertionResult WaitForGame() {
        return StepUntil(
            [] {
                GameManager* manager = engine::Singleton<GameManager>::Instance();
                return manager && manager->gameStarted;
            },
            "the game to start");
    }

    engine::SceneObject* Find(const std::string& name) {
        return engine::ui::UiQuery::Find(world, name);
    }
    bool Shown(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o && engine::ui::UiQuery::IsShown(*o);
    }
    std::string TextOf(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o ? engine::ui::UiQuery::TextOf(*o) : "(no " + name + ")";
    }
    void Tap(const std::string& name) {
        engine::SceneObject* o = Find(name);
        ASSERT_NE(o, nullptr) << "no object " << name;
        engine::Status tapped = engine::ui::UiQuery::Tap(world, *o);
        ASSERT_TRUE(tapped) << name << ": " << tapped.Message();
        runner.Step();
    }
    void Type(const std::string& field, const std::string& text) {
        Tap(field);
        runner.Type(text);
        runner.Step();
    }
    /// Fills in the form and sends it.
    void SignIn(const std::string& number, const std::string& password) {
        if (Shown("TapToStart")) {
            Tap("TapToStart");
        }
        ASSERT_TRUE(StepUntil([this] { return Shown("NumberPanel"); }, "the number panel"));
        Type("numberField", number);
        Tap("numberNext");
        ASSERT_TRUE(Shown("PasswordPanel"));
        Type("passwordField", password);
        Tap("passwordLogin");
    }

    /// The shared popup's message while it is shown, else nullopt.
    std::optional<std::string> SharedPopupText() {
        UIPopup* popup = UIGeneralController::GetUIPopup();
        if (!popup || !popup->IsShown() || !popup->text) {
            return std::nullopt;
        }
        return popup->text->GetText();
    }
    ::testing::AssertionResult WaitForSharedPopup() {
        return StepUntil([this] { return SharedPopupText().has_value(); }, "a popup");
    }
    /// Presses OK on the shared popup.
    void ConfirmSharedPopup() {
        UIPopup* popup = UIGeneralController::GetUIPopup();
        ASSERT_NE(popup, nullptr);
        popup->YesAction();
        runner.StepSeconds(0.5f);
    }

    /// Logs the demo account in from another device through the game's own facade, as a
    /// second phone would.
    void LoginElsewhere() {
        bool done = false;
        ZELServerManager::Instance()->ServerManager().Login(
            "1000001", "demo1234", "another-phone", [&done](const protocol::LoginResponse& answer) {
                EXPECT_FALSE(answer.Error);
                done = true;
            });
        ASSERT_TRUE(StepUntil([&done] { return done; }, "the other login"));
    }

    /// The save text the server holds for the demo account.
    std::optional<std::string> ServerSave() {
        bool done = false;
        std::optional<std::string> save;
        ZELServerManager::Instance()->ServerManager().RetrieveSave(
            "1000001", engine::Device::UniqueIdentifier(),
            [&](const protocol::SaveResponse& answer) {
                if (!answer.Error && answer.saveData) {
                    save = answer.saveData->SaveData.value_or("");
                }
                done = true;
            });
        EXPECT_TRUE(StepUntil([&done] { return done; }, "the save retrieval"));
        return save;
    }

    engine::World world;
    engine::HeadlessRunner runner{world, 1.0f / 60};

private:
    std::filesystem::path root_;
    std::optional<ServerConnection> server_;
};

}  // namespace game::testing
