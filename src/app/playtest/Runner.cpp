/*
 * Plays a scene headless, from a script of steps, a plain frame count or an input recording, and
 * turns the outcome into an exit code. Run picks the path; each one goes through Setup, which
 * builds the engine and loads the scene, and then advances the engine with frames that Account has
 * counted beforehand. Script steps act through a StepContext that calls back into RunFrames and
 * Record. At the end, logged errors that nothing claimed are added to the failures, and the
 * failure count decides between 0 and 1.
 */
#include "app/playtest/Runner.h"

#include <cstdio>
#include <filesystem>

#include <unistd.h>
#include "app/playtest/StepTable.h"

#include "app/playtest/StateHash.h"
#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneLoader.h"
#include "platform/DataDir.h"
#include "platform/LaunchOptions.h"
#include "platform/PreferencesStore.h"
#include "platform/analytics/AnalyticsOutbox.h"

namespace playtest {

namespace fs = std::filesystem;

namespace {
// Both ends are included. NaN fails both comparisons and is therefore refused.
bool DtInRange(double dt) {
    return dt >= engine::limits::DT_MIN && dt <= engine::limits::DT_MAX;
}
std::string DtRangeText() {
    return fmt::format("dt must be a number of seconds from {} to {}", engine::limits::DT_MIN,
                       engine::limits::DT_MAX);
}
}  // namespace

Runner::Runner(RunOptions options) : _options(std::move(options)) {}

// The modules were installed into the engine, so they go before it. _scratchDir is set only when
// no data directory was given, so a directory named by the caller is not removed here. The
// error_code overload keeps a failed removal from throwing out of the destructor.
Runner::~Runner() {
    _modules.reset();
    _engine.reset();
    if (!_scratchDir.empty()) {
        std::error_code ec;
        fs::remove_all(_scratchDir, ec);
    }
}

// Tries a build-list name, then the path from the working directory, then beside the script, then
// under the source directory. With script tests/door.yaml, the scene room.yaml is looked for as
// tests/room.yaml in the third try.
std::string Runner::ResolveScene(const std::string& scene, const std::string& relativeTo) const {
    if (_project.FindScene(scene)) return scene;
    if (fs::exists(scene)) return scene;
    if (!relativeTo.empty()) {
        fs::path p = fs::path(relativeTo).parent_path() / scene;
        if (fs::exists(p)) return p.string();
    }
    fs::path p = fs::path(ZV_SOURCE_DIR) / scene;
    if (fs::exists(p)) return p.string();
    return scene;  // the loader reports it
}

// Options beat the script's values, yet the script's values are still checked when overridden.
// Faults in the script throw DataError, which carries the offending value; faults in the options
// throw invalid_argument. Everything is checked before the engine is built.
void Runner::Setup(const engine::Value* script) {
    _project = engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    std::string scene = _options.scene;
    std::string mode = _options.mode;
    std::optional<uint32_t> seed = _options.seed;
    if (script) {
        for (const auto& [k, v] : script->entries()) {
            if (k == "scene") {
                if (!v.isString()) throw engine::DataError(v, "scene must be a name or a file");
                if (scene.empty()) scene = ResolveScene(v.asString(), _options.script);
            } else if (k == "seed") {
                if (!v.isInt()) throw engine::DataError(v, "seed must be an integer");
                // The cast keeps the low 32 bits, so a seed of -1 becomes 4294967295.
                if (!seed) seed = static_cast<uint32_t>(v.asInt());
            } else if (k == "dt") {
                if (!v.isNumber() || !DtInRange(v.asNumber())) throw engine::DataError(v, DtRangeText());
                _dt = v.asNumber();
            } else if (k == "mode") {
                if (!v.isString()) throw engine::DataError(v, "mode must be a name");
                if (mode.empty()) mode = v.asString();
            } else if (k != "steps") {
                // The steps key is let through unread; RunScript takes it once Setup has returned.
                throw engine::DataError(v,
                                        "unknown key \"" + k + "\" (expected scene, seed, dt, mode, steps)");
            }
        }
    } else if (!scene.empty()) {
        scene = ResolveScene(scene, "");
    }
    // Applied after the script has been read, so --dt replaces the script's value.
    if (_options.dt) {
        if (!DtInRange(*_options.dt)) throw std::invalid_argument("--dt: " + DtRangeText());
        _dt = *_options.dt;
    }
    if (_options.frames > engine::limits::PLAYTEST_FRAMES)
        throw std::invalid_argument("--frames: more than " + std::to_string(engine::limits::PLAYTEST_FRAMES));
    if (scene.empty()) throw std::invalid_argument("no scene: give --scene or a script with scene:");

    _engine = std::make_unique<engine::Engine>();
    _engine->SetBuildList(_project.buildList);
    _engine->SetSceneBuilder(engine::SceneLoader::Builder(&_project));
    _modules = std::make_unique<engine::ModuleSet>();
    engine::ModuleConfig config;
    config.headless = true;
    config.render = _options.render;
    _modules->Install(*_engine, config);
    // Seeding, preferences, mode and recorder all come before the scene load, so that loading
    // already runs under them and a recording covers the session from its start.
    ConfigureServices(seed);
    if (!mode.empty()) platform::ApplyLaunchOption("mode", mode);
    if (!_options.record.empty()) StartRecording(scene, seed.value_or(DEFAULT_SEED), mode);

    // Marked after the modules are installed and before the load: errors logged by the load count
    // against the run, earlier lines do not.
    _logStart = engine::LogCapture::Lines().size();
    if (_project.FindScene(scene)) {
        _engine->LoadScene(scene);
        // A build-list load happens at the end of a frame; do it now, reporting errors.
        engine::SceneLoader loader(&_project);
        const engine::BuildEntry& e = *_project.FindScene(scene);
        _engine->SetActiveScene(loader.Load(e.file, e.name, _engine->BuildIndexOf(e.name)));
    } else {
        engine::SceneLoader loader(&_project);
        std::string name = fs::path(scene).stem().string();
        _engine->SetActiveScene(loader.Load(scene, name, -1));
    }
}

void Runner::StartRecording(const std::string& scene, uint32_t seed, const std::string& mode) {
    _recorder = std::make_unique<engine::InputRecorder>(_options.record, scene, seed, mode);
    if (engine::InputSystem* in = engine::InputSystem::Current()) in->SetRecorder(_recorder.get());
}

// Called before the frames are played, so a request that goes over the limit plays none of them:
// with a budget of 100 and 90 already run, asking for 20 throws at 110. A negative budget lifts
// the frame limit only; the limit on game time still holds.
void Runner::Account(long frames, double seconds) {
    // Each step is bounded; so is the whole run, so that no script or recording runs for days.
    _framesRun += frames;
    _secondsRun += seconds;
    if (_options.frameBudget >= 0 && _framesRun > _options.frameBudget)
        throw std::length_error("the run would take more than its " + std::to_string(_options.frameBudget) +
                                " frames");
    if (_secondsRun > engine::limits::PLAYTEST_SECONDS)
        throw std::length_error("the run would pass " +
                                std::to_string(static_cast<long>(engine::limits::PLAYTEST_SECONDS)) +
                                " s of game time");
}

// The whole recording is accounted for up front. Each frame's events go in before its Frame call,
// so the engine meets them in the frame they were recorded in, and the recorded dt is used instead
// of _dt.
void Runner::PlayRecording(const engine::InputRecording& recording) {
    engine::InputSystem* in = engine::InputSystem::Current();
    if (!in) throw std::runtime_error("no input service to replay into");
    double seconds = 0;
    for (const engine::InputRecording::Frame& f : recording.frames) seconds += f.dt;
    Account(static_cast<long>(recording.frames.size()), seconds);
    for (const engine::InputRecording::Frame& f : recording.frames) {
        for (const engine::InputEvent& e : f.events) in->Inject(e);
        _engine->Frame(f.dt);
    }
}

void Runner::ConfigureServices(std::optional<uint32_t> seed) {
    engine::Random::Seed(seed.value_or(DEFAULT_SEED));
    // A run starts from empty preferences unless told where they live, so runs repeat.
    if (_options.dataDir.empty()) {
        // The process id keeps runs going on at the same time apart. Leftovers from an earlier
        // process with the same id are removed first, so the preferences really start empty.
        _scratchDir = fs::temp_directory_path() / ("zevivor-run-" + std::to_string(::getpid()));
        fs::remove_all(_scratchDir);
        platform::PreferencesStore::Configure(platform::DataDir::Resolve(_scratchDir));
        platform::AnalyticsOutbox::Configure(platform::DataDir::Resolve(_scratchDir));
    } else {
        platform::PreferencesStore::Configure(platform::DataDir::Resolve(_options.dataDir));
        platform::AnalyticsOutbox::Configure(platform::DataDir::Resolve(_options.dataDir));
    }
}

void Runner::RunFrames(long frames) {
    Account(frames, static_cast<double>(frames) * _dt);
    for (long i = 0; i < frames; ++i) _engine->Frame(_dt);
}

// Flushed after each line, so results already reached are still seen if a later step brings the
// process down.
void Runner::Record(bool passed, const engine::Value& at, const std::string& text) {
    (passed ? _passed : _failed)++;
    std::printf("%s %s: %s\n", passed ? "PASS" : "FAIL", at.where().c_str(), text.c_str());
    std::fflush(stdout);
}

// A step such as wait: 1.0 splits into the name "wait" and the argument 1.0. Only the name is
// checked here; the argument is left to the step's function.
void Runner::RunStep(const engine::Value& step) {
    if (!step.isMap() || step.size() != 1)
        throw engine::DataError(step, "a step is a map with one key, e.g. wait: 1.0");
    const auto& [name, arg] = step.entries()[0];
    const StepFn* fn = StepTable::Find(name);
    if (!fn) throw engine::DataError(step, "unknown step \"" + name + "\"");
    // The log position is taken before the step runs, so lines it logs have this index or a higher
    // one. The pointer leads into the script that RunScript holds.
    _stepStarts.emplace_back(engine::LogCapture::Lines().size(), &step);
    StepContext ctx(*this, arg);
    (*fn)(ctx);
}

void Runner::ReportUnexpectedFailures(const engine::Value* script) {
    const auto& lines = engine::LogCapture::Lines();
    for (size_t i : engine::LogCapture::UnexpectedFailures(_logStart)) {
        const engine::Value* at = script;
        for (const auto& [start, step] : _stepStarts)
            if (start <= i) at = step;
        std::string text = "unexpected error: " + lines[i].text;
        if (at) {
            Record(false, *at, text);
        } else {
            ++_failed;
            std::printf("FAIL %s\n", text.c_str());
        }
    }
}

int Runner::Run() {
    try {
        if (!_options.replay.empty()) {
            // The recording says where and how the session began; the command line may not.
            const engine::InputRecording recording = engine::InputRecording::Load(_options.replay);
            // Values given on the command line stay; the recording fills in only the missing ones.
            if (_options.scene.empty()) _options.scene = recording.scene;
            if (!_options.seed) _options.seed = recording.seed;
            if (_options.mode.empty()) _options.mode = recording.mode;
            Setup(nullptr);
            PlayRecording(recording);
            ReportUnexpectedFailures(nullptr);
            std::printf("replay: %zu frames, state hash %s\n", recording.frames.size(),
                        HexHash(StateHash(*_engine)).c_str());
        } else {
            RunScript();
        }
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    }
    std::printf("%d passed, %d failed\n", _passed, _failed);
    return _failed == 0 ? 0 : 1;
}

// The script value must live until the errors are reported, because _stepStarts points into it;
// those pointers are not to be used after this returns.
void Runner::RunScript() {
    engine::Value script;
    bool hasScript = !_options.script.empty();
    if (hasScript) {
        script = engine::ParseYamlFile(_options.script);
        if (!script.isMap()) throw engine::DataError(script, "a playtest is a map with scene and steps");
    }
    Setup(hasScript ? &script : nullptr);
    if (hasScript) {
        const engine::Value* steps = script.Get("steps");
        if (!steps || !steps->isList()) throw engine::DataError(script, "a playtest needs steps: [...]");
        for (const engine::Value& step : steps->list()) RunStep(step);
    }
    // Extra frames come after the last step, and errors logged during them are put on that step.
    if (_options.frames > 0) RunFrames(_options.frames);
    ReportUnexpectedFailures(hasScript ? &script : nullptr);
    if (_recorder) {
        // The input system holds a bare pointer to the recorder, so it is detached before the
        // recorder is destroyed.
        if (engine::InputSystem* in = engine::InputSystem::Current()) in->SetRecorder(nullptr);
        std::printf("recorded %ld frames to %s, state hash %s\n", _recorder->frames(),
                    _recorder->path().c_str(), HexHash(StateHash(*_engine)).c_str());
        _recorder.reset();
    }
}

}  // namespace playtest
