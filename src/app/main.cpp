// zevivor            plays the game in a window
// zevivor run ...    headless, for playtests, benchmarks and CI
// zevivor check ...  validates scene files and the game's scene contracts
#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/playtest/Runner.h"
#include "engine/core/HeapTuning.h"
#include "engine/core/Log.h"

namespace {

// Declares the options, parses once and then runs one command. CLI11 keeps references to the local
// variables bound here, so they must stay alive until the parse is done. The commands' return
// values become the exit code.
int Main(int argc, char** argv) {
    CLI::App cli{"Zevivor"};
    // Zero is allowed because starting without a subcommand plays the game.
    cli.require_subcommand(0, 1);

    app::PlayerOptions player;
    // Taken as text, since one option carries two numbers; it is split after the parse.
    std::string windowed;
    cli.add_option("--scene", player.scene, "scene name or file to start in");
    cli.add_option("--mode", player.mode, "difficulty: chicken or skull");
    cli.add_option("--windowed", windowed, "window size WxH");
    cli.add_option("--data-dir", player.dataDir, "folder for preferences");
    cli.add_option("--seed", player.seed, "random seed");
    cli.add_option("--record", player.record,
                   "write the session's input to a file (replay it with run --replay)");
    cli.add_option("--host", player.host, "host activity: off (default) or simulator");
    cli.add_flag("--host-console", player.hostConsole,
                 "send host callbacks typed as OBJECT OPERATION [TEXT] on standard input");
    cli.add_option("--reward-outcome", player.rewardOutcome,
                   "the simulator's answer to a video (Reward or fail)");

    playtest::RunOptions run;
    std::string logLevel = "warn";
    CLI::App* runCmd = cli.add_subcommand("run", "play a scene headless, optionally with a playtest script");
    runCmd->add_option("--scene", run.scene, "build-list name or scene file");
    runCmd->add_option("--script", run.script, "playtest script");
    runCmd->add_option("--seed", run.seed, "random seed");
    runCmd->add_option("--frames", run.frames, "frames to run (after the script)");
    runCmd->add_option("--dt", run.dt, "frame time in seconds (default 1/60)");
    runCmd->add_option("--data-dir", run.dataDir, "folder for preferences");
    runCmd->add_option("--mode", run.mode, "difficulty: chicken or skull");
    runCmd->add_flag("--render", run.render, "render every frame offscreen");
    runCmd->add_option("--record", run.record, "write the run's frame times and input to a file");
    runCmd->add_option("--replay", run.replay, "play a recording (from --record) and print the state hash");
    runCmd->add_option("--log-level", logLevel, "console log level (default warn)");

    std::vector<std::string> files;
    CLI::App* checkCmd = cli.add_subcommand("check", "validate scene files and scene contracts");
    std::string describe;
    checkCmd->add_option("files", files, "scene files");
    checkCmd->add_option("--describe", describe,
                         "list a component type's fields: types, defaults, ranges and units");

    // On --help or a bad command line this macro returns from Main with CLI11's own exit code, so
    // the code below runs only after a successful parse.
    CLI11_PARSE(cli, argc, argv);

    // A CLI11 subcommand tests true when it was named on the command line.
    if (*runCmd) {
        // Starts as Warn so that the level has a value whatever ParseLogLevel makes of the text.
        engine::LogLevel level = engine::LogLevel::Warn;
        engine::ParseLogLevel(logLevel, level);
        engine::Log::SetConsoleLevel(level);
        playtest::Runner runner(run);
        return runner.Run();
    }
    if (*checkCmd) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // --describe goes first: scene files given with it are not checked.
        if (!describe.empty()) return app::RunDescribe(describe);
        // RunCheck would return 0 for an empty list, so a call with nothing to check is turned
        // away here instead of passing.
        if (files.empty()) {
            std::fprintf(stderr, "check: give scene files, or --describe TYPE\n");
            return 2;
        }
        return app::RunCheck(files);
    }
    if (!windowed.empty()) {
        int w = 0, h = 0;
        // Both numbers must be read and be positive. "1280x720" reads two; "1280" reads one and is
        // refused, and "0x720" reads two but fails on the width.
        if (std::sscanf(windowed.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "--windowed takes WxH, e.g. 1280x720\n");
            return 2;
        }
        // Without --windowed the defaults in PlayerOptions stay.
        player.width = w;
        player.height = h;
    }
    return app::RunPlayer(player);
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before Main, so that it is in effect when option parsing begins to allocate.
    engine::TuneHeap();
    // Every command reports its own errors; this is the last word on one that slipped through.
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zevivor: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "zevivor: unknown error\n");
    }
    // Reached only through a catch. It differs from the 1 that RunCheck gives for bad scenes, so a
    // script can tell the two apart.
    return 2;
}
