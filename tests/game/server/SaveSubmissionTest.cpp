/*
 * Follows one save from the game's data model to the server. The fixture points the platform
 * folders at a temporary directory, configures the server settings for the fake server and adds
 * the session component; the test then saves and steps frames until a request shows up.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeGameServer.h"
#include "engine/platform/Platform.h"
#include "game/core/GameData.h"
#include "game/server/ZELServerManager.h"
#include "testsupport/TempFolder.h"

namespace game {
namespace {

using testing::FakeGameServer;

/// The save model's binary save reaches the server through the session component.
class SaveSubmission : public ::testing::Test {
protected:
    SaveSubmission() {
        engine::PlatformConfig platform;
        platform.dataDir = root_.Path();
        platform.configDir = root_.Path();
        world.Service<engine::Platform>().Configure(platform);
        ClientConfig config;
        config.baseUrl = server.BaseUrl();
        config.protocol = FakeGameServer::Keys();
        // No device id is passed, so the request must carry the engine's own identifier, which the
        // test checks.
        world.Service<ServerSettings>().Configure(config);
        engine::SceneObject::Create("Session").AddComponent<ZELServerManager>();
    }

    FakeGameServer server;
    engine::World world;
    dermaga::test::TempFolder root_{"submit"};
};

TEST_F(SaveSubmission, BinarySaveSubmitsTheJsonRecordFromThisDevice) {
    GameData& model = GameData::Instance();
    model.PlayerId = "1234567";
    ASSERT_TRUE(model.SaveToDevice(true));
    std::string sent = model.GetJsonSaveData();  // the record as it was when saved
    // The request travels on real time, so frames alternate with short sleeps. The limit of 500
    // rounds, at least one second of sleeping, turns a request that never comes into a failure and
    // not a hang.
    for (int i = 0; i < 500 && server.Last().path.empty(); ++i) {
        world.Step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    auto seen = server.Last();
    EXPECT_EQ(seen.path, "/save/submitsave/");
    EXPECT_EQ(seen.inner["NewSave"]["Wemp"], "1234567");
    // SaveData holds the record as one JSON string, so it is compared as text and not member by
    // member.
    EXPECT_EQ(seen.inner["NewSave"]["SaveData"], sent);
    EXPECT_EQ(seen.inner["DeviceId"], engine::Device::UniqueIdentifier());
    EXPECT_EQ(seen.inner["EncryptedDeviceId"], engine::Device::UniqueIdentifier());
}

}  // namespace
}  // namespace game
