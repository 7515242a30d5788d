// Runs the method of the inkjs benchmark script on our runtime and prints the same
// figures as JSON: load time, Continue() per second, memory, and the transcript hash.
//   dermaga-ink-bench STORY.json [seconds=10] [first|lcg] [inkjs|reference]
// "inkjs" numbers and generator agree with inkjs, so that the hashes can be compared.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "PlayMethod.h"
#include "common/ReadFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// Returns the number that follows a field name in /proc/self/status, or 0 if no line starts with
// that name. A line such as "VmRSS:   5120 kB" gives 5120, because atof skips the leading blanks
// and stops at the unit.
double KiBFromStatus(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atof(line.c_str() + std::string(field).size());
        }
    }
    return 0;
}

std::string MiB(double bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MiB", bytes / 1048576.0);
    return buf;
}

// Counts bytes in live allocations, not memory malloc keeps after a free, so the difference of two
// calls is net growth.
size_t HeapInUse() {
    return mallinfo2().uordblks;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace engine::ink;
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: dermaga-ink-bench STORY.json [seconds] [first|lcg] [inkjs|reference]\n");
        return 2;
    }
    dermaga::Result<std::string> text = dermaga::ReadFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s\n", text.Message().c_str());
        return 1;
    }
    std::string json = std::move(text.Value());
    double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    bool lcg = argc > 3 && std::string(argv[3]) == "lcg";
    // A missing fourth argument, or one other than "reference", selects the inkjs behaviour.
    bool inkjs = !(argc > 4 && std::string(argv[4]) == "reference");
    StoryOptions options;
    if (inkjs) {
        options.random = RandomAlgorithm::InkJs;
        options.numbers = NumberSemantics::InkJs;
    }

    // Both baselines are taken with the JSON text already in memory, so story_heap leaves that
    // text out.
    double baselineRss = KiBFromStatus("VmRSS:") * 1024;
    size_t heap0 = HeapInUse();
    // Load cost: parse and create the story, as `new Story(json)` does.
    constexpr int kLoads = 200;
    auto t0 = Clock::now();
    // Each story is destroyed at the end of its pass, so the average includes teardown as well as
    // parsing: 50,000 us in total prints as 250.0.
    for (int i = 0; i < kLoads; ++i) {
        auto story = Story::FromJson(json, options);
        if (!story) {
            std::fprintf(stderr, "%s\n", story.Message().c_str());
            return 1;
        }
    }
    double loadUs = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kLoads;
    // The loop kept no story, so one more load supplies the story to play and the heap growth to
    // report.
    auto loaded = Story::FromJson(json, options);
    Story story = std::move(loaded).Value();
    size_t heapStory = HeapInUse() - heap0;

    bench::TranscriptHash hash;
    // Only this play is hashed; the timed ones pass nullptr, which keeps hashing and tag lookups
    // out of the rates.
    bench::PlayCounts one = bench::Play(story, lcg, &hash);
    std::string digest = hash.Hex16();
    for (int i = 0; i < 50; ++i) {
        bench::Play(story, lcg, nullptr);
    }
    int64_t plays = 0, continues = 0, choices = 0, chars = 0;
    auto start = Clock::now();
    double elapsed = 0;
    // The clock is read once per 20 plays to keep its cost small. The run may therefore overshoot
    // the requested seconds, and the rates divide by the measured time instead. At least one batch
    // runs, even for 0 seconds.
    do {
        for (int i = 0; i < 20; ++i) {
            bench::PlayCounts r = bench::Play(story, lcg, nullptr);
            ++plays;
            continues += r.continues;
            choices += r.choices;
            chars += r.chars;
        }
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < seconds);
    // VmHWM is the peak over the whole life of the process, so it covers the 200 loads too.
    double peakRss = KiBFromStatus("VmHWM:") * 1024;

    std::printf(
        "{\n \"runtime\": \"engine_ink (%s)\",\n \"mode\": \"%s\",\n \"file\": \"%s\",\n"
        " \"per_play\": {\"continues\": %lld, \"choices\": %lld, \"chars\": %lld, \"sha256_16\": "
        "\"%s\"},\n"
        " \"load_story_us\": %.1f,\n \"seconds\": %.2f,\n \"plays\": %lld,\n \"plays_per_s\": "
        "%.1f,\n"
        " \"continues_per_s\": %.0f,\n \"choices_per_s\": %.0f,\n \"us_per_continue\": %.3f,\n"
        " \"mem\": {\"baseline_rss\": \"%s\", \"peak_rss\": \"%s\", \"story_heap\": \"%s\"}\n}\n",
        inkjs ? "inkjs numbers" : "reference numbers", lcg ? "lcg" : "first", argv[1],
        static_cast<long long>(one.continues), static_cast<long long>(one.choices),
        static_cast<long long>(one.chars), digest.c_str(), loadUs, elapsed,
        static_cast<long long>(plays), plays / elapsed, continues / elapsed, choices / elapsed,
        1e6 * elapsed / static_cast<double>(continues), MiB(baselineRss).c_str(),
        MiB(peakRss).c_str(), MiB(static_cast<double>(heapStory)).c_str());
    return 0;
}
