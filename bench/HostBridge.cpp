// The host bridge's costs: one host call by name with one text through the JNI back end against
// a JVM in this process (BM_JniCallWithText); the host message queue taking and delivering 100
// messages (BM_HostQueueDrain100); an append to the analytics outbox, with its 99th percentile
// (BM_OutboxAppend).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "kit/PlaytestProbe.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/host/HostMessageQueue.h"
#ifdef ZV_HAS_JNI
#include <jni.h>

#include "platform/host/JniHost.h"
#endif

namespace {

#ifdef ZV_HAS_JNI
void BM_JniCallWithText(benchmark::State& state) {
    // The benchmark library may call this function several times while it settles on an iteration
    // count, and a process can create only one JVM. The first call makes it and later calls reuse
    // it. The env pointer is valid only on the thread that created the JVM.
    static JavaVM* vm = nullptr;
    static JNIEnv* env = nullptr;
    if (!vm) {
        // Needs a named string: the option stores just a pointer into it, which must stay valid
        // until JNI_CreateJavaVM returns. ZV_HOST_JAR has to be a string literal for the joining
        // to compile.
        std::string classPath = "-Djava.class.path=" ZV_HOST_JAR;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        // Tells the JVM to use fewer operating system signals, leaving those such as Ctrl-C to the
        // process.
        options[1].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            state.SkipWithError("no JVM");
            return;
        }
    }
    jclass cls = env->FindClass("com/zevivor/host/ZevivorHost");
    jobject host = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
    env->SetBooleanField(host, env->GetFieldID(cls, "answerRewards", "Z"), JNI_FALSE);
    platform::JniHost bridge(vm, host);
    for (auto _ : state) benchmark::DoNotOptimize(bridge.Call("ADShowReward", "宝箱激励"));
    // This thread never returns to Java code, which is what would free local references, so
    // without these two deletions each run would leave more behind.
    env->DeleteLocalRef(host);
    env->DeleteLocalRef(cls);
}
BENCHMARK(BM_JniCallWithText)->Unit(benchmark::kMicrosecond);
#endif

void BM_HostQueueDrain100(benchmark::State& state) {
    engine::Engine engine;
    engine::SceneObject& o = engine.activeScene().CreateObject("Radio");
    auto& probe = o.AddComponent<playtest::PlaytestProbe>();
    engine.activeScene().Activate();
    platform::HostMessageQueue& queue = platform::HostMessageQueue::Instance();
    for (auto _ : state) {
        // Messages find their target by object name, so this must match the object created above.
        for (int i = 0; i < 100; ++i) queue.Post("Radio", "Knock");
        benchmark::DoNotOptimize(queue.Drain());
    }
    // Exact equality catches extra deliveries as well as lost ones: 50 iterations must leave the
    // counter at 5,000.
    if (probe.counter != static_cast<int>(state.iterations() * 100))
        state.SkipWithError("messages were lost");
}
BENCHMARK(BM_HostQueueDrain100)->Unit(benchmark::kMicrosecond);

void BM_OutboxAppend(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zevivor-bench-outbox";
    // Starts each run from an empty directory, so events left by an earlier run cannot affect the
    // appends; removing a missing directory is not an error.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::AnalyticsOutbox outbox(dir);
    std::vector<double> micros;
    micros.reserve(100000);
    const platform::AnalyticsEvent event{"keypad_unlocked", {{"name", "书房的密码锁"}, {"time", "83.25"}}};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(outbox.Append(event));
        // The second clock reading is taken before the vector stores the sample, so the percentile
        // excludes any growth past the reserved 100,000. The benchmark's own mean includes both.
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    // The index stays below the size: 1,000 samples give 990, a single one gives 0.
    if (!micros.empty()) state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OutboxAppend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
