/*
 * Checks the two save files and the account file: what is written, which fields each way of
 * loading brings back, and what happens to a file that is missing, empty, damaged or deleted. A
 * model is exported to a record, which becomes JSON text in savedata.json or a binary form with
 * header and checksum in savedata.dat; SaveToDevice and LoadFromDevice use the binary file when
 * passed true. A binary save also submits the record if a server object exists. Many tests fill
 * the model from a seed and load over a second seed, so each value shows where it came from.
 */
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "engine/platform/Files.h"
#include "game/core/AccountFile.h"
#include "game/core/SaveFormat.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using testing::CoreTest;

/// Gives every field of the save record a value that depends on `seed`.
void FillEverySavedField(GameData& model, int seed) {
    // Flags have only two values, so they follow the parity of the seed. Comparisons need one odd
    // and one even seed, such as 1 and 2, for every flag to differ.
    bool odd = seed % 2 == 1;
    model.CurrentDay = seed * 3;
    model.CurrentDayNameIndex = seed;
    model.MaximumDayNameCount = 5 + seed;
    model.Level = seed + 40;
    model.Coins = seed * 100 - 7;
    model.CurrentEnergy = seed * 20;
    model.CurrentStamina = seed + 90;
    model.PlayerStats.clear();
    for (const char* name : {"K", "L", "M", "P", "R"}) {
        auto stats = std::make_shared<CustomStatsWithValue>(name, std::string("Nilai ") + name);
        // The list size is read before the entry is added, so it serves as the index: seed 3 gives
        // 30 to 34, and swapped entries would show.
        stats->Value = seed * 10 + static_cast<int>(model.PlayerStats.size());
        model.PlayerStats.push_back(stats);
    }
    auto npc = std::make_shared<NPCData>();
    npc->ID = "npc-" + std::to_string(seed);
    // The quotes here and the line break in the description must be escaped in JSON, so they test
    // that the text survives it.
    npc->Name = "Budi \"Pak\" " + std::to_string(seed);
    npc->Description = "Baris satu\nbaris dua";
    npc->Intimacy = seed;
    npc->IntimacyGain = seed + 1;
    npc->ScenarioName = "Scenario" + std::to_string(seed);
    npc->StoryStatus = seed + 2;
    npc->EnergyUsage = std::to_string(seed * 15);
    npc->interactionTimes = seed + 3;
    npc->ImageName = "avatar_" + std::to_string(seed);
    npc->TemplateID = seed + 4;
    npc->HasBeenAskedForToday = odd;
    npc->scenarioRecord = {{seed, 0}, {seed + 1, 0}};
    npc->FirstAssistUsed = odd;
    npc->SecondAssistUsed = !odd;
    npc->ThirdAssistUsed = odd;
    npc->Gender = odd ? "male" : "female";
    // Tenths have no exact binary form, so this value comes back unchanged only if the text
    // carries enough digits.
    npc->MovementSpeed = 0.1f * static_cast<float>(seed);
    npc->PreferredApparelId = "apparel";
    npc->PreferredVehicleId = "vehicle";
    npc->AvailableDays = 100 + seed;
    npc->LastInteractionDate = seed + 5;
    npc->AvailableDaysPerMap = {{"Map-Docks1", seed, 1, 2}};
    npc->MinStamina = seed + 6;
    npc->MaxStamina = seed + 7;
    npc->MinIntimacy = seed + 8;
    npc->HasFailedFirstAttemptOnChapter = odd;
    npc->IsProspecting = !odd;
    model.UnlockedNPCList = {npc};
    model.LastLoadedMap = "Map-" + std::to_string(seed);
    model.LastPlayerLocation = {1.5f * static_cast<float>(seed), -2.25f, 1e-3f};
    model.CoinObtained = seed + 11;
    model.IntimacyObtained = seed + 12;
    model.AnsweredQuestion = seed + 13;
    model.EventId = seed + 14;
    model.SessionId = seed;
    model.hasUsedFirstAssist = odd;
    model.hasUsedSecondAssist = !odd;
    model.hasUsedThirdAssist = odd;
    // Larger than any 32-bit integer, so a duration narrowed on its way through a file would come
    // back wrong.
    model.PlayDuration = 5'000'000'000LL + seed;
    model.PlayCount = seed + 15;
    model.hasTalkToReceptionist = odd;
    model.MapNeedsReset = {odd, !odd};
    model.MapAlreadyReset = {!odd, odd};
    model.prevScore = {seed * 10, seed * 20, seed * 30, seed * 40, seed * 50};
}

Json RecordOf(GameData& model) {
    // Goes through the text a save would hold, so comparisons key by key see the values as they
    // are written.
    return Json::parse(ToJsonText(ExportedGameData(model)));
}

class SaveFiles : public CoreTest {
protected:
    // The first frame sets the day, so it has to be over before a test fills the model.
    SaveFiles() { Step(); }
    // The file must exist, as the result is unwrapped directly.
    std::string ReadBytes(const std::string& file) {
        return engine::ReadFile(SavePath(file)).Value();
    }
    void WriteBytes(const std::string& file, const std::string& bytes) {
        // A failed ASSERT returns from the function it stands in, which therefore has to be void;
        // the calling test carries on.
        ASSERT_TRUE(engine::WriteFileAtomic(SavePath(file), bytes));
    }
};

TEST_F(SaveFiles, EverySavedFieldRoundTripsThroughBothFiles) {
    FillEverySavedField(Model(), 3);
    EXPECT_TRUE(Model().SaveToDevice());
    EXPECT_TRUE(Model().SaveToDevice(true));
    std::string expected = Model().GetJsonSaveData();
    EXPECT_EQ(ReadBytes("savedata.json"), expected);
    ExportedGameData fromBinary;
    ASSERT_TRUE(FromBinarySave(ReadBytes("savedata.dat"), fromBinary));
    // Both files are decoded and written out again as text, so a field lost by either format shows
    // up against the same expected string.
    EXPECT_EQ(ToJsonText(fromBinary), expected);
    ExportedGameData fromJson;
    ASSERT_TRUE(FromJsonText(ReadBytes("savedata.json"), fromJson));
    EXPECT_EQ(ToJsonText(fromJson), expected);
    // The binary file has to stay below 60 percent of the size of the JSON text.
    EXPECT_LT(ReadBytes("savedata.dat").size(), expected.size() * 6 / 10);
}

TEST_F(SaveFiles, EachLoadRestoresItsOwnFields) {
    // The enumerators index Row::restoredBy, so their order must match the three columns of the
    // table.
    enum Source { JsonFile, BinaryFile, ServerText };
    struct Row {
        const char* key;
        bool restoredBy[3];
    };
    // A row of three false values is a key that is written but not read back: the model keeps what
    // it had. The assist flags, the receptionist flag and the previous scores come back from the
    // binary file and the server text, but not from the JSON file.
    const Row table[] = {
        {"CurrentDay", {true, true, true}},
        {"CurrentDayNameIndex", {false, false, false}},
        {"MaxDayIndex", {false, false, false}},
        {"Level", {true, true, true}},
        {"Coins", {true, true, true}},
        {"CurrentEnergy", {true, true, true}},
        {"CurrentStamina", {false, false, false}},
        {"PlayerStats", {true, true, true}},
        {"UnlockedNPCList", {true, true, true}},
        {"LastLoadedMap", {false, false, false}},
        {"LastPlayerLocationX", {false, false, false}},
        {"LastPlayerLocationY", {false, false, false}},
        {"LastPlayerLocationZ", {false, false, false}},
        {"FixedMissionStatus", {false, false, false}},
        {"CustomMissions", {false, false, false}},
        {"CoinObtained", {true, true, true}},
        {"IntimacyGained", {true, true, true}},
        {"QuestionAnswered", {true, true, true}},
        {"EventID", {true, true, true}},
        {"SessionID", {true, true, true}},
        {"hasUsedFirstAss", {false, true, true}},
        {"hasUsedSecondAss", {false, true, true}},
        {"hasUsedThirdAss", {false, true, true}},
        {"PlayDuration", {true, true, true}},
        {"PlayCount", {true, true, true}},
        {"hasTalkToReception", {false, true, true}},
        {"_mapNeedReset", {true, true, true}},
        {"_mapAlreadyReset", {true, true, true}},
        {"prevScoreData", {false, true, true}},
    };
    // A key added to the record fails here until it has a row in the table.
    ASSERT_EQ(std::size(table), RecordOf(Model()).size()) << "every key of the record is listed";

    for (Source source : {JsonFile, BinaryFile, ServerText}) {
        SCOPED_TRACE(source == JsonFile     ? "JSON file"
                     : source == BinaryFile ? "binary file"
                                            : "server text");
        FillEverySavedField(Model(), 1);
        Json saved = RecordOf(Model());
        // Taken now, because the next model replaces this one and is filled with other values.
        std::string serverText = Model().GetJsonSaveData();
        Model().SaveToDevice();
        Model().SaveToDevice(true);

        GameData& model = FreshModel();
        FillEverySavedField(model, 2);
        Json before = RecordOf(model);
        bool loaded = source == JsonFile     ? model.LoadFromDevice()
                      : source == BinaryFile ? model.LoadFromDevice(true)
                                             : model.LoadFromJSON(serverText);
        ASSERT_TRUE(loaded);
        Json after = RecordOf(model);
        for (const Row& row : table) {
            // Coins is 93 for seed 1 and 193 for seed 2; it is restored, so 93 is expected.
            // CurrentStamina is 91 and 92 and is not restored, so it stays 92.
            const Json& expected = row.restoredBy[source] ? saved[row.key] : before[row.key];
            EXPECT_EQ(after[row.key], expected) << row.key;
        }
        EXPECT_EQ(model.LastLoadedMapName, "") << "never saved, never restored";
    }
}

TEST_F(SaveFiles, TheServerTextSetsTheEventOnlyWhenItHasOne) {
    // An EventID of 0 in the text means no event, so the model keeps its 4, while 7 replaces it.
    // The load succeeds either way.
    for (auto [eventInText, expected] : {std::pair{0, 4}, std::pair{7, 7}}) {
        Model().EventId = eventInText;
        std::string text = Model().GetJsonSaveData();
        Model().EventId = 4;
        EXPECT_TRUE(Model().LoadFromJSON(text));
        EXPECT_EQ(Model().EventId, expected) << "EventID " << eventInText;
    }
    EXPECT_FALSE(Model().LoadFromJSON(""));
}

TEST_F(SaveFiles, ServerTextWithoutPreviousScoresKeepsTheModelsAndBadTextChangesNothing) {
    Model().prevScore = {1, 2, 3, 4, 5};
    Json text = RecordOf(Model());
    // A missing key is accepted and leaves its field alone, in contrast to a value of the wrong
    // kind further down.
    text.erase("prevScoreData");
    text["Coins"] = 99;
    ASSERT_TRUE(Model().LoadFromJSON(text.dump()));
    EXPECT_EQ(Model().Coins, 99);
    EXPECT_EQ(Model().prevScore, (PrevSessionScoreData{1, 2, 3, 4, 5}));

    std::string before = Model().GetJsonSaveData();
    engine::LogCapture log;
    text["Coins"] = "banyak";
    // Level is valid and only Coins is not. The text has to be refused as a whole, so a load that
    // applied fields one by one could leave this 3 behind.
    text["Level"] = 3;
    EXPECT_FALSE(Model().LoadFromJSON(text.dump()));
    EXPECT_FALSE(Model().LoadFromJSON("{\"Coins\":"));
    EXPECT_EQ(Model().GetJsonSaveData(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "(Coins: expected an integer)"));
}

TEST_F(SaveFiles, MissingOrEmptyFilesChangeNothing) {
    FillEverySavedField(Model(), 1);
    std::string before = Model().GetJsonSaveData();
    engine::LogCapture log;
    // The results differ for a missing file: the binary load reports false, the JSON load true.
    // Neither touches the model.
    EXPECT_FALSE(Model().LoadFromDevice(true));
    EXPECT_TRUE(Model().LoadFromDevice());
    // Nothing has been saved in this test yet, so the folder may not exist when the empty file is
    // written.
    std::filesystem::create_directories(SavePath(""));
    WriteBytes("savedata.json", "");
    // An empty JSON file is treated like a missing one, whereas an empty binary save counts as
    // damaged in the test below.
    EXPECT_TRUE(Model().LoadFromDevice());
    EXPECT_EQ(Model().GetJsonSaveData(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(SaveFilesWith("corrupt").empty());
    EXPECT_FALSE(LoadAccountData());
}

/// A damaged file, and how the game reads it.
struct Damage {
    const char* name;
    const char* file;
    // Receives the bytes of the intact file and returns those to put in its place; some cases
    // ignore the input.
    std::function<std::string(std::string)> damage;
};

/// `bytes` with the byte `fromEnd` places before the end changed (payload bytes are last).
std::string FlipByte(std::string bytes, std::size_t fromEnd) {
    // `fromEnd` runs from 1, the last byte, to the size of the string. XOR with a value other than
    // zero changes the byte whatever it was.
    char& byte = bytes[bytes.size() - fromEnd];
    byte = static_cast<char>(byte ^ 0x5A);
    return bytes;
}

// The file with its payload replaced and the header made to match (length and CRC-32), as
// only a damage that keeps the checksum right would leave it.
std::string WithPayload(std::string bytes, const std::string& payload) {
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size()));
    // Keeps the 16 header bytes and drops the old payload. Length and checksum are then rewritten
    // at offsets 8 and 12, lowest byte first: a payload of 1,000,001 bytes is 0xF4241 and is
    // stored as 41 42 0F 00.
    bytes.resize(16);
    for (int i = 0; i < 4; ++i) {
        bytes[8 + i] = static_cast<char>((payload.size() >> (8 * i)) & 0xFF);
        bytes[12 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    return bytes + payload;
}

// A CBOR array that announces more elements than any memory holds.
const std::string kHugeArray = "\x9b\xff\x9e\x9d\xff\xff\xff\xa2\x65";
// CBOR arrays nested a million levels deep.
const std::string kDeepArrays = std::string(1000000, '\x81') + '\x00';

TEST_F(SaveFiles, ADamagedFileIsRefusedKeptAsideAndChangesNothing) {
    // Most of these fail on the header, the checksum or the JSON syntax. The three marked as
    // having an intact checksum get past that and reach the decoder, which has to refuse them
    // without reserving the announced size or running out of stack.
    const Damage cases[] = {
        {"truncated save", "savedata.dat", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"save shorter than its header", "savedata.dat",
         [](std::string b) { return b.substr(0, 10); }},
        {"empty save", "savedata.dat", [](std::string) { return std::string(); }},
        {"flipped payload byte", "savedata.dat",
         [](std::string b) { return FlipByte(std::move(b), 3); }},
        {"unknown format version", "savedata.dat",
         [](std::string b) {
             // Byte 4 of the header carries the format version.
             b[4] = 2;
             return b;
         }},
        {"foreign file", "savedata.dat", [](std::string) { return std::string(64, 'x'); }},
        {"account record in a save file", "savedata.dat",
         [](std::string) {
             std::string b = ToBinaryAccount(AccountData{});
             // Only the four-byte mark is swapped. Length and checksum still fit the account
             // payload, so the refusal must come from the content.
             return "DMSV" + b.substr(4);
         }},
        {"truncated JSON", "savedata.json",
         [](std::string b) { return b.substr(0, b.size() - 9); }},
        {"JSON value of the wrong kind", "savedata.json",
         [](std::string b) {
             Json j = Json::parse(b);
             // The text is valid JSON with one wrong value deep inside a list, so checking only
             // the top-level fields would miss it.
             j["UnlockedNPCList"][0]["Intimacy"] = "dekat";
             return j.dump();
         }},
        {"JSON that is not an object", "savedata.json", [](std::string) { return "[1,2]"; }},
        {"truncated account", "user.dat", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"flipped account byte", "user.dat",
         [](std::string b) { return FlipByte(std::move(b), 5); }},
        {"save of a huge array, checksum intact", "savedata.dat",
         [](std::string b) { return WithPayload(std::move(b), kHugeArray); }},
        {"save nested a million deep, checksum intact", "savedata.dat",
         [](std::string b) { return WithPayload(std::move(b), kDeepArrays); }},
        {"account nested a million deep, checksum intact", "user.dat",
         [](std::string b) { return WithPayload(std::move(b), kDeepArrays); }},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes all three files intact and then damages one, so nothing carries over
        // from the case before.
        FillEverySavedField(Model(), 1);
        Model().SaveToDevice();
        Model().SaveToDevice(true);
        ASSERT_TRUE(SaveAccountData(AccountData{{"1234567", "Budi", "budi", "male", ""}}));
        std::string damaged = c.damage(ReadBytes(c.file));
        WriteBytes(c.file, damaged);

        // The model now differs from what is on disk, so even a partly applied load would change
        // the text compared below.
        FillEverySavedField(Model(), 2);
        std::string before = Model().GetJsonSaveData();
        engine::LogCapture log;
        std::string file = c.file;
        bool loaded = file == "user.dat"       ? LoadAccountData().Ok()
                      : file == "savedata.dat" ? Model().LoadFromDevice(true)
                                               : Model().LoadFromDevice();
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Model().GetJsonSaveData(), before);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, SavePath(c.file).string()));
        // The damaged file is moved, not copied: its old name is free again, and the bytes live on
        // under a name containing ".corrupt".
        EXPECT_FALSE(std::filesystem::exists(SavePath(c.file)));
        auto kept = SaveFilesWith(file + ".corrupt");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(engine::ReadFile(kept[0]).Value(), damaged);

        Model().SaveToDevice();
        Model().SaveToDevice(true);
        ASSERT_TRUE(SaveAccountData(AccountData{}));
        EXPECT_EQ(engine::ReadFile(kept[0]).Value(), damaged) << "the next save leaves it alone";
        // Removed so that the next case on the same file finds exactly one kept copy again.
        std::filesystem::remove(kept[0]);
    }
}

TEST_F(SaveFiles, ABinarySaveSubmitsTheRecordAndAFailureOffersARetry) {
    auto popups = testing::Popups::Create();
    auto& server =
        engine::SceneObject::Create("Server").AddComponent<testing::RecordingSubmitter>();
    // Gives the popup and the server object a frame before the save has to find them.
    Step();
    Model().PlayerId = "1234567";
    EXPECT_TRUE(Model().SaveToDevice(true));
    EXPECT_TRUE(std::filesystem::exists(SavePath("savedata.dat")));
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].wemp, "1234567");
    EXPECT_EQ(server.calls[0].saveData, Model().GetJsonSaveData());
    EXPECT_EQ(server.calls[0].deviceId, engine::Device::UniqueIdentifier());
    EXPECT_TRUE(Model().SaveToDevice());
    EXPECT_EQ(server.calls.size(), 1u) << "the JSON file is not submitted";

    // The flag reports a failure, not a success: false leaves the popup hidden, true brings it up.
    server.calls[0].onComplete(false);
    Step(3);
    EXPECT_FALSE(popups.popup->IsShown());

    server.calls[0].onComplete(true);
    Step(3);
    EXPECT_TRUE(popups.popup->IsShown());
    EXPECT_EQ(popups.popupText->GetText(),
              "GAGAL MENGIRIMKAN DATA KE SERVER, PERIKSALAH KONEKSI ANDA DAN COBALAH KEMBALI.");
    popups.popup->YesAction();
    EXPECT_EQ(server.calls.size(), 2u) << "confirming submits again";
}

TEST_F(SaveFiles, WithoutAServerABinarySaveStaysLocal) {
    engine::LogCapture log;
    EXPECT_TRUE(Model().SaveToDevice(true));
    EXPECT_TRUE(std::filesystem::exists(SavePath("savedata.dat")));
    // GetJsonSaveData logs this text, so its absence shows that no record was prepared for
    // sending.
    EXPECT_FALSE(log.Contains("JSON SAVE DATA"));
}

TEST_F(SaveFiles, DeletingTheSaveGivesAFreshModelAndKeepsTheJsonFile) {
    FillEverySavedField(Model(), 1);
    Model().SaveToDevice();
    Model().SaveToDevice(true);
    // Removes only the binary file and starts the model anew. After the following frame its text
    // equals that of a new game, with day 1 and no stats.
    EXPECT_TRUE(Model().DeleteSaveData());
    Step();
    EXPECT_EQ(Model().CurrentDay, 1);
    EXPECT_TRUE(Model().PlayerStats.empty());
    EXPECT_EQ(Model().GetJsonSaveData(), testing::ReadFixture("fresh_save.json"));
    EXPECT_TRUE(std::filesystem::exists(SavePath("savedata.json")));
    EXPECT_FALSE(std::filesystem::exists(SavePath("savedata.dat")));
    // With no file left to delete the call returns false, and there must still be exactly one
    // model afterwards.
    EXPECT_FALSE(Model().DeleteSaveData());
    Step();
    EXPECT_EQ(world.FindObjectsOfType<GameData>().size(), 1u);
}

TEST_F(SaveFiles, TheAccountFileRoundTripsAndIsDeleted) {
    EXPECT_FALSE(HasAccountData());
    AccountData account{{"1234567", "Budi Santoso", "", "male", ""}};
    ASSERT_TRUE(SaveAccountData(account));
    EXPECT_TRUE(HasAccountData());
    // Only the owner may read or write the account file; the mask limits the comparison to the
    // ordinary permission bits.
    EXPECT_EQ(
        std::filesystem::status(SavePath("user.dat")).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    auto read = LoadAccountData();
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value(), account);
    EXPECT_TRUE(Model().DeleteAccountData());
    // The result tells whether there was a file to delete, so the second call reports false.
    EXPECT_FALSE(Model().DeleteAccountData());
    EXPECT_FALSE(HasAccountData());
}

}  // namespace
}  // namespace game
