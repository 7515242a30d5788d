// The binary save with a full cast: 60 character records of 5 scripts each. Goals: building
// the record and writing the file atomically (flushed to disk) within 5 ms, reading and
// restoring it within 1 ms, and the binary file at most 60% of the JSON file's size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/core/GameData.h"
#include "testsupport/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCharacters = 60;
constexpr int kScripts = 5;

/// A world whose data folder is a fresh temporary folder, with a model holding a full cast.
class SaveWorld {
public:
    SaveWorld() {
        engine::PlatformConfig config;
        config.dataDir = root_ / "data";
        config.configDir = root_ / "config";
        world_.Service<engine::Platform>().Configure(config);
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        game::GameData& model = game::GameData::Instance();
        world_.Step(0.02f);
        for (const char* name : {"K", "L", "M", "P", "R"}) {
            model.PlayerStats.push_back(std::make_shared<game::CustomStatsWithValue>(name, name));
        }
        for (int i = 0; i < kCharacters; ++i) {
            auto npc = std::make_shared<game::NPCData>();
            npc->ID = "npc_" + std::to_string(i);
            npc->Name = "Karakter " + std::to_string(i);
            npc->Description = "Petugas pelabuhan\nbagian " + std::to_string(i % 7);
            npc->ImageName = "avatar_" + std::to_string(i % 12);
            npc->EnergyUsage = "20";
            npc->Intimacy = i * 3;
            npc->interactionTimes = i % 9;
            npc->MovementSpeed = 1.25f;
            npc->scenarioRecord.resize(kScripts, {2, 0});
            model.UnlockedNPCList.push_back(npc);
        }
        model.RefreshDictionaries();
    }
    game::GameData& Model() { return game::GameData::Instance(); }
    std::uintmax_t FileSize(const char* file) const {
        return fs::file_size(root_ / "data" / "savedata" / file);
    }

private:
    dermaga::test::TempFolder root_{"save-bench"};
    engine::World world_;
};

void BM_BuildAndWriteBinarySave(benchmark::State& state) {
    SaveWorld save;
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.Model().SaveToDevice(true));
    }
    save.Model().SaveToDevice();
    state.counters["binary_bytes"] = static_cast<double>(save.FileSize("savedata.dat"));
    state.counters["json_bytes"] = static_cast<double>(save.FileSize("savedata.json"));
    state.counters["binary_to_json"] =
        static_cast<double>(save.FileSize("savedata.dat")) / save.FileSize("savedata.json");
}
BENCHMARK(BM_BuildAndWriteBinarySave)->Unit(benchmark::kMillisecond);

void BM_ReadAndRestoreBinarySave(benchmark::State& state) {
    SaveWorld save;
    save.Model().SaveToDevice(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.Model().LoadFromDevice(true));
    }
}
BENCHMARK(BM_ReadAndRestoreBinarySave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
