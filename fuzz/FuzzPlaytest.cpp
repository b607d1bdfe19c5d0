// Playtest scripts through the runner, on a small fixture scene: every step's arguments, with a
// budget of frames so that a long wait is an answer, not a hang.
#include <cstdio>

#include "FuzzMain.h"
#include "app/playtest/Runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::WriteInput(data, size, "playtest.yaml");
    playtest::RunOptions options;
    options.script = file;
    options.scene = ZV_SOURCE_DIR "/tests/fixtures/probe_room.yaml";
    options.frameBudget = 300;
    options.dataDir = (fuzz::Scratch() / "data").string();
    {
        // The runner reports on stdout; a fuzzer's output is its findings.
        std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
        (void)quiet;
        playtest::Runner runner(options);
        runner.Run();
    }
    fuzz::ForgetLog();
    return 0;
}
