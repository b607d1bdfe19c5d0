// The padlock's "keypad_unlocked" event as the game sends it (Tracker::FireKeypadUnlocked): the
// event built from the padlock's name and the game time, appended to the process's durable
// outbox (committed to SQLite's write-ahead log) on the main thread. Reported: p99 per event.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "puzzles/Tracker.h"

namespace {

void BM_KeypadUnlockedEvent(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zevivor-bench-padlock";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::AnalyticsOutbox::Configure(dir);
    engine::Engine engine;
    engine::SceneObject& padlock = engine.activeScene().CreateObject("书房的密码锁");
    std::vector<double> micros;
    micros.reserve(200000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Tracker::FireKeypadUnlocked(padlock);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    platform::AnalyticsOutbox::Configure({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_KeypadUnlockedEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
