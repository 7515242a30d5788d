// Loading scene files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentPack.h"
#include "engine/content/Fields.h"

namespace {

using namespace engine;

struct Walker : Component {
    float speed = 1;
    Vec3 home;
    Ref<SceneObject> target;
    static void Describe(FieldList<Walker>& fields) {
        fields.Add("speed", &Walker::speed).Range(0, 10);
        fields.Add("home", &Walker::home);
        fields.Add("target", &Walker::target);
    }
};

struct Label : Component {
    std::string text;
    Color tint;
    static void Describe(FieldList<Label>& fields) {
        fields.Add("text", &Label::text);
        fields.Add("tint", &Label::tint);
    }
};

struct Counter : Component {
    int count = 0;
    bool loud = false;
    std::vector<int> steps;
    static void Describe(FieldList<Counter>& fields) {
        fields.Add("count", &Counter::count);
        fields.Add("loud", &Counter::loud);
        fields.Add("steps", &Counter::steps);
    }
};

/// Writes a scene of `count` objects in groups of ten (a root and nine children), each with the
/// three components above; every walker refers to the next object.
std::filesystem::path WriteScene(int count) {
    auto root = std::filesystem::temp_directory_path() /
                (std::string("dermaga-content-bench-") + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream out(root / "scenes" / "Crowd.scene.json");
    out << "{\"objects\": [\n";
    for (int i = 0; i < count; ++i) {
        out << (i ? ",\n" : "") << "{\"id\": \"o" << i << "\", \"name\": \"Walker " << i << "\"";
        if (i % 10) {
            out << ", \"parent\": \"o" << i - i % 10 << "\"";
        }
        out << ", \"tag\": \"NPC\", \"transform\": {\"position\": [" << i << ", 0, " << i % 7
            << "], \"rotation\": [0, " << i % 360 << ", 0]}, \"components\": ["
            << "{\"type\": \"Walker\", \"fields\": {\"speed\": 2.5, \"home\": [1, 2, 3], "
            << "\"target\": {\"ref\": \"o" << (i + 1) % count << "\"}}}, "
            << "{\"type\": \"Label\", \"fields\": {\"text\": \"Pekerja " << i
            << "\", \"tint\": [1, 0.5, 0.25, 1]}}, "
            << "{\"type\": \"Counter\", \"fields\": {\"count\": " << i
            << ", \"loud\": true, \"steps\": [1, 2, 3]}}]}";
    }
    out << "\n]}\n";
    return root;
}

// Goal: loading a scene file of 1,000 objects with three components each in at most 20 ms.
// Each iteration reads and parses the file, builds the objects and wakes them; the frame also
// destroys the previous copy, as a single load does.
void BM_LoadSceneFile(benchmark::State& state) {
    const auto root = WriteScene(static_cast<int>(state.range(0)));
    {
        World world;
        auto& pack = world.Service<ContentPack>();
        pack.SetRoot(root);
        pack.Components().Register<Walker>("Walker");
        pack.Components().Register<Label>("Label");
        pack.Components().Register<Counter>("Counter");
        world.Scenes().AddSource(std::make_unique<FileSceneSource>(pack));
        for (auto _ : state) {
            auto op = world.Scenes().LoadSceneAsync("Crowd");
            world.Step(0.016f);
            if (!op->Error().empty()) {
                state.SkipWithError(op->Error().c_str());
                break;
            }
        }
    }
    std::filesystem::remove_all(root);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSceneFile)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
