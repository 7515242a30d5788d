// The conversation of a new player end to end, as a player has it: scripts/talk.play played by
// the game itself, headless, then what the game saved on the device and what its embedded
// server stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/ReadFile.h"
#include "game/core/ExportedGameData.h"
#include "game/core/SaveFormat.h"
#include "gameserver/Server.h"
#include "gameserver/ServerConfig.h"
#include "gameserver/store/Store.h"
#include "gameserver/store/Transaction.h"
#include "testsupport/RunCommand.h"
#include "testsupport/TempFolder.h"

namespace game::testing {
namespace {

using GameRun = dermaga::test::CommandRun;

/// Runs the game with these options on the data folder `data`.
GameRun RunGame(const std::filesystem::path& data, const std::string& options) {
    std::string command =
        std::string(DERMAGA_BINARY) + " --data-dir '" + data.string() + "' " + options + " 2>&1";
    return dermaga::test::RunCommand(command);
}

/// What one conversation with Joko Susilo, answered with the payment guarantee, leaves in a
/// save record (`where` names the record in messages).
void ExpectTheConversation(const ExportedGameData& record, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(record.Coins, 60);
    EXPECT_EQ(record.CoinObtained, 60);
    EXPECT_EQ(record.CurrentEnergy, 40) << "his minutes";
    EXPECT_EQ(record.QuestionAnswered, 1);
    EXPECT_EQ(record.IntimacyGained, 2);
    EXPECT_TRUE(record.hasTalkToReception);
    std::map<std::string, int> scores;
    for (const auto& stat : record.PlayerStats) {
        scores[stat->Name] = stat->Value;
    }
    EXPECT_EQ(scores,
              (std::map<std::string, int>{{"K", 0}, {"L", 6}, {"M", 0}, {"P", 8}, {"R", 0}}));
    const NPCData* joko = nullptr;
    for (const auto& npc : record.UnlockedNPCList) {
        if (npc->ID == "kantor_pelanggan_ekspedisi") {
            joko = npc.get();
        }
    }
    ASSERT_NE(joko, nullptr) << "no record of Joko Susilo";
    EXPECT_EQ(joko->interactionTimes, 1);
    EXPECT_EQ(joko->Intimacy, 4) << "the script's 2 and the 2 a finished conversation adds";
    // His storage-bill script is the first of his two.
    ASSERT_EQ(joko->scenarioRecord.size(), 2u);
    EXPECT_EQ(joko->scenarioRecord[0].QuestionAppeared, 1);
    EXPECT_EQ(joko->scenarioRecord[1].QuestionAppeared, 0);
}

TEST(TalkPlay, ANewPlayersConversationShowsOnTheHudAndIsSavedOnTheDeviceAndTheServer) {
    dermaga::test::TempFolder folder("talk");
    const std::filesystem::path data = folder / "data";
    GameRun play = RunGame(data, "--headless --width 1280 --height 720 --seed 2 --play-script '" +
                                     std::string(DERMAGA_TEST_DIR) + "/scripts/talk.play'");
    ASSERT_EQ(play.exitCode, 0) << play.output;
    EXPECT_NE(play.output.find("SUBMIT SAVE result for 1000001 : ok"), std::string::npos)
        << play.output;

    auto bytes = dermaga::ReadFile(data / "savedata" / "savedata.dat");
    ASSERT_TRUE(bytes) << bytes.Message();
    ExportedGameData device;
    engine::Status read = FromBinarySave(bytes.Value(), device);
    ASSERT_TRUE(read) << read.Message();
    ExpectTheConversation(device, "the save on the device");

    GameRun where = RunGame(data, "--print-server-dir");
    ASSERT_EQ(where.exitCode, 0) << where.output;
    const std::filesystem::path serverDir = where.output.substr(0, where.output.find('\n'));
    auto config = gameserver::LoadServerConfig(serverDir / "server.toml");
    ASSERT_TRUE(config) << config.Message();
    auto store = gameserver::OpenSqliteStore(config.Value());
    ASSERT_TRUE(store) << store.Message();
    std::optional<gameserver::store::SaveEntry> saved;
    gameserver::Status found =
        store.Value()->Read([&saved](gameserver::store::Transaction& t) -> gameserver::Status {
            auto save = t.FindSave("1000001");
            if (!save) {
                return save.ToStatus();
            }
            saved = save.Value();
            return {};
        });
    ASSERT_TRUE(found) << found.Message();
    ASSERT_TRUE(saved) << "the server has no save of the demo account";
    ExportedGameData server;
    engine::Status parsed = FromJsonText(saved->Text, server);
    ASSERT_TRUE(parsed) << parsed.Message();
    ExpectTheConversation(server, "the save on the server");
}

}  // namespace
}  // namespace game::testing
