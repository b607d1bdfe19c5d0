#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Value.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/ProjectSettings.h"

namespace playtest {

struct RunOptions {
    std::string scene;   // build-list name or file; overrides the script's
    std::string script;  // playtest file; empty runs the scene for `frames`
    std::optional<uint32_t> seed;
    std::optional<double> dt;
    long frames = -1;
    std::string dataDir;
    std::string mode;
    bool render = false;
    std::string record;     // write the run's frames and input here
    std::string replay;     // play a recording instead of a script
    long frameBudget = -1;  // frames the whole run may take (-1: as many as a day of game time)
};

// The headless runner: loads the project and a scene, plays a script of steps with a fixed
// frame time, prints one line per check and "N passed, M failed".
class Runner {
public:
    explicit Runner(RunOptions options);
    ~Runner();
    int Run();  // 0 all passed, 1 a check failed, 2 a malformed script or scene

    engine::Engine& engine() { return *_engine; }
    const engine::ProjectSettings& project() const { return _project; }
    void RunFrames(long frames);
    double dt() const { return _dt; }

    void Record(bool passed, const engine::Value& at, const std::string& text);
    int passed() const { return _passed; }
    int failed() const { return _failed; }
    // First index of the log lines that belong to this run.
    size_t logStart() const { return _logStart; }

private:
    void Setup(const engine::Value* script);
    std::string ResolveScene(const std::string& scene, const std::string& relativeTo) const;
    void RunStep(const engine::Value& step);
    // Every engine error of the run that no expectation claimed fails the step it happened in.
    void ReportUnexpectedFailures(const engine::Value* script);
    void ConfigureServices(std::optional<uint32_t> seed);
    void PlayRecording(const engine::InputRecording& recording);
    void RunScript();  // the script's steps (or --frames alone), then the unexpected errors
    // Counts frames and game time against the run's budget and a day; throws when either is passed.
    void Account(long frames, double seconds);
    void StartRecording(const std::string& scene, uint32_t seed, const std::string& mode);

    static constexpr uint32_t DEFAULT_SEED = 1;
    RunOptions _options;
    std::filesystem::path _scratchDir;
    engine::ProjectSettings _project;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::ModuleSet> _modules;
    double _dt = 1.0 / 60.0;
    int _passed = 0;
    int _failed = 0;
    long _framesRun = 0;
    double _secondsRun = 0;
    std::unique_ptr<engine::InputRecorder> _recorder;
    size_t _logStart = 0;
    // The first log line of each step, to tell which step a failure happened in.
    std::vector<std::pair<size_t, const engine::Value*>> _stepStarts;
};

}  // namespace playtest
