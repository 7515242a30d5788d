// Google Benchmark suite of the ink runtime: loading, whole playthroughs and many stories
// sharing one script. The stories are the two of the benchmark folder, compiled at build
// time (INK_BENCH_STORIES).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "PlayMethod.h"
#include "common/ReadFile.h"

namespace {

using namespace engine::ink;

// Exits the whole program with code 1 if the story can't be read, so callers always get a text.
// The name "bench" stands for bench.json in the INK_BENCH_STORIES folder.
std::string ReadStory(const char* name) {
    dermaga::Result<std::string> text =
        dermaga::ReadFile(std::string(INK_BENCH_STORIES) + "/" + name + ".json");
    if (!text) {
        std::fprintf(stderr, "%s\n", text.Message().c_str());
        std::exit(1);
    }
    return text.Value();
}

StoryOptions Options(bool inkjs) {
    StoryOptions options;
    if (inkjs) {
        options.random = RandomAlgorithm::InkJs;
        options.numbers = NumberSemantics::InkJs;
    }
    return options;
}

void BM_Load(benchmark::State& state, const char* name) {
    std::string json = ReadStory(name);
    // The file is read before the loop, so disk time is left out; destroying the story at the end
    // of each pass is counted.
    for (auto _ : state) {
        auto story = Story::FromJson(json);
        benchmark::DoNotOptimize(story);
    }
}

void BM_Play(benchmark::State& state, const char* name, bool lcg, bool inkjs) {
    // One story serves all iterations because Play resets it first, so the reset is timed but the
    // parsing is not.
    Story story = std::move(Story::FromJson(ReadStory(name), Options(inkjs))).Value();
    int64_t continues = 0;
    for (auto _ : state) {
        continues += bench::Play(story, lcg, nullptr).continues;
    }
    // kIsRate divides the total by the measured time: 1,000,000 continues in 2 s show as 500,000.
    state.counters["continues_per_s"] =
        benchmark::Counter(static_cast<double>(continues), benchmark::Counter::kIsRate);
}

// A hundred conversations of one script: the content is parsed once and shared.
void BM_ManyStoriesOfOneScript(benchmark::State& state) {
    auto content = Story::LoadContent(ReadStory("bench")).Value();
    for (auto _ : state) {
        std::vector<Story> stories;
        // Room for all 100 up front keeps vector growth, and the moving of stories it brings, out
        // of the measurement.
        stories.reserve(100);
        for (int i = 0; i < 100; ++i) {
            stories.push_back(std::move(Story::FromContent(content)).Value());
            // Running each story to its first line makes the figure cover starting a conversation,
            // not just creating the object.
            benchmark::DoNotOptimize(stories.back().Continue());
        }
    }
}

BENCHMARK_CAPTURE(BM_Load, bench, "bench")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load, text_only, "text_only")->Unit(benchmark::kMicrosecond);
// The name after the function labels the variant; the two flags at the end are lcg and inkjs, in
// that order.
BENCHMARK_CAPTURE(BM_Play, bench_first, "bench", false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Play, bench_lcg, "bench", true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Play, bench_first_inkjs_numbers, "bench", false, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Play, text_only_first, "text_only", false, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManyStoriesOfOneScript)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
