/*
 * Plays the game in an SDL window with an OpenGL context. Run calls Start once to bring up the
 * display, engine, modules, input, services and first scene, then loops: each turn hands the
 * elapsed time to the engine, refreshes the title statistics and sleeps if the display did not
 * pace it. Window events come back through a handler that Start gives to the input source, and
 * they set the minimised flag the loop reads before each frame. The renderer and the input source
 * are handed over to the engine's side, so this class keeps only raw pointers to them.
 */
#include "app/player/DesktopPlayer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "app/player/DesktopInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGlContext.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"
#include "platform/DataDir.h"
#include "platform/LaunchOptions.h"
#include "platform/OsServices.h"
#include "platform/PreferencesStore.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/host/HostSetup.h"

namespace app {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

DesktopPlayer::DesktopPlayer(PlayerOptions options) : _options(std::move(options)) {}

// The modules go first, while the engine and the window they work with still exist; the window
// goes before the video subsystem that made it. The recorder is a plain member, so it is destroyed
// after this body and the pointer given to the input system stays valid during the teardown.
DesktopPlayer::~DesktopPlayer() {
    _modules.reset();
    _engine.reset();
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns 0 when ready to loop, 1 without a usable display and 2 without a scene to play; loading
// errors leave as exceptions, which Run turns into 2. The display is checked first, so a machine
// without one gets its message before any project file is read.
int DesktopPlayer::Start() {
    // Asking SDL when there is plainly no display only adds its drivers' complaints to ours.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr,
                     "zevivor: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); `make play` plays "
                     "the playground headless instead\n");
        return 1;
    }
    // SDL quietly falls back to drawing nowhere when there is no display: ask which it chose.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zevivor: no display (%s); `make play` plays the playground headless instead\n",
                     SDL_GetError());
        return 1;
    }
    // SDL_VIDEODRIVER=dummy passes the environment check above and initialises without error, so
    // the driver's name has to be looked at as well.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        std::fprintf(stderr,
                     "zevivor: no display (SDL video driver \"%s\"); `make play` plays the playground "
                     "headless instead\n",
                     driver ? driver : "none");
        return 1;
    }

    engine::ProjectSettings project = engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    std::string scene = _options.scene;
    // A scene from the options wins; otherwise the first entry of the build list is the one to
    // start.
    if (scene.empty() && !project.buildList.empty()) scene = project.buildList.front().name;
    if (scene.empty()) {
        std::fprintf(stderr, "zevivor: the build list is empty: give --scene\n");
        return 2;
    }

    const bool gles = engine::PreferGles();
    // SDL reads the GL attributes while it creates the window, so they must be requested before
    // SDL_CreateWindow.
    engine::SdlGlContext::RequestAttributes(gles);
    _window = SDL_CreateWindow("Zevivor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        std::fprintf(stderr, "zevivor: no display (%s)\n", SDL_GetError());
        return 1;
    }
    auto context = engine::SdlGlContext::Create(_window, gles);
    context->SetVsync(true);

    _engine = std::make_unique<engine::Engine>();
    _engine->SetBuildList(project.buildList);
    // The scene builder keeps working from this pointer after Start has returned, when the local
    // project is gone; the static copy gives it a lasting address.
    static engine::ProjectSettings keptProject;
    keptProject = project;
    _engine->SetSceneBuilder(engine::SceneLoader::Builder(&keptProject));
    _modules = std::make_unique<engine::ModuleSet>();
    engine::ModuleConfig config;
    config.headless = false;
    config.render = false;  // the window's renderer is added below, not an offscreen one
    // Drawable pixels, not window units: on a high-DPI display at scale 2, a 1280x720 window gives
    // 2560x1440. The modules and the input state both get this size.
    SDL_GL_GetDrawableSize(_window, &config.width, &config.height);
    _modules->Install(*_engine, config);
    auto renderer = std::make_unique<engine::Renderer>(std::move(context));
    // The raw pointer is taken before the move, which leaves the unique_ptr null.
    _renderer = renderer.get();
    _modules->Add(*_engine, std::move(renderer));

    // Without an input system _input stays null, and the loop in Run then relies on the OsServices
    // quit request alone.
    if (engine::InputSystem* input = engine::InputSystem::Current()) {
        auto desktop = std::make_unique<DesktopInput>();
        _input = desktop.get();
        _input->SetWindowHandler([this](const SDL_Event& e) { OnWindowEvent(e); });
        input->SetSource(std::move(desktop));
        input->state().SetScreenSize(config.width, config.height);
    }

    // The generator is seeded and the recorder attached before the scene loads, and the recording
    // stores the same seed, so a replay can begin from the same random state.
    const uint32_t seed = _options.seed ? *_options.seed : std::random_device()();
    engine::Random::Seed(seed);
    if (!_options.record.empty()) {
        _recorder = std::make_unique<engine::InputRecorder>(_options.record, scene, seed, _options.mode);
        if (engine::InputSystem* input = engine::InputSystem::Current()) input->SetRecorder(_recorder.get());
        engine::Log::Info("player: recording the session to {}", _options.record);
    }
    // Preferences, launch options and the host are set up ahead of the first scene, so anything
    // read while it loads already sees this run's settings.
    platform::PreferencesStore::Configure(platform::DataDir::Resolve(_options.dataDir));
    platform::AnalyticsOutbox::Configure(platform::DataDir::Resolve(_options.dataDir));
    if (!_options.mode.empty()) platform::ApplyLaunchOption("mode", _options.mode);
    platform::OsServices::UseSystemOpener(true);
    platform::SimulatedHost::Settings host;
    if (!_options.rewardOutcome.empty()) host.rewardOutcome = _options.rewardOutcome;
    platform::InstallHost(_options.host, host);
    if (_options.hostConsole) platform::StartHostConsole();

    engine::SceneLoader loader(&keptProject);
    // A build-list name is looked up first. Anything else is taken as a file, as given or else
    // under the source directory, named after its stem and given index -1 because it has no place
    // in the build list.
    if (const engine::BuildEntry* e = project.FindScene(scene)) {
        _engine->SetActiveScene(loader.Load(e->file, e->name, _engine->BuildIndexOf(e->name)));
    } else {
        fs::path file = fs::exists(scene) ? fs::path(scene) : fs::path(ZV_SOURCE_DIR) / scene;
        _engine->SetActiveScene(loader.Load(file.string(), file.stem().string(), -1));
    }
    return 0;
}

// The current state is read back from SDL instead of being kept in a field, so the two cannot
// disagree. The desktop variant covers the screen without changing the display mode.
void DesktopPlayer::ToggleFullscreen() {
    bool full = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopPlayer::Screenshot(const std::string& file) {
    if (_renderer->SaveScreenshot(file)) engine::Log::Info("player: screenshot {}", file);
}

void DesktopPlayer::UpdateStatsTitle(double dt) {
    if (!_showStats) return;
    _statsSeconds += dt;
    ++_statsFrames;
    if (_statsSeconds < 0.5) return;
    const double ms = _statsSeconds * 1000.0 / static_cast<double>(_statsFrames);
    const engine::RenderStats& stats = _renderer->stats();
    // A negative room count leaves this text empty, so the title then has no rooms part.
    char rooms[32] = "";
    if (stats.rooms >= 0) std::snprintf(rooms, sizeof rooms, "  %d rooms", stats.rooms);
    char title[192];
    std::snprintf(title, sizeof title, "Zevivor  %.1f ms (%.0f fps)  %d draws  %d lights%s%s  3D at %.0f %%",
                  ms, 1000.0 / ms, stats.drawCalls, stats.lights, stats.shadowed ? ", shadowed" : "", rooms,
                  _renderer->renderScale() * 100.0);
    SDL_SetWindowTitle(_window, title);
    _statsSeconds = 0;
    _statsFrames = 0;
}

// Key repeats are ignored throughout, so holding a key down toggles once instead of flickering.
void DesktopPlayer::OnWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12)
        Screenshot("out/screenshot-" + std::to_string(++_screenshots) + ".png");
    // The designers' debug view: navigation mesh, the enemy's path and state, trigger volumes.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F3)
        engine::DebugDraw::SetEnabled(!engine::DebugDraw::enabled());
    // Clearing the sums keeps a new average free of time gathered before the switch. Switching off
    // must restore the plain title here, since UpdateStatsTitle no longer touches it.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F2) {
        _showStats = !_showStats;
        _statsSeconds = 0;
        _statsFrames = 0;
        if (!_showStats) SDL_SetWindowTitle(_window, "Zevivor");
    }
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) _minimised = true;
        // Any one of these events is enough to count the window as visible again.
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED)
            _minimised = false;
    }
}

int DesktopPlayer::Run() {
    const auto started = Clock::now();
    try {
        if (int rc = Start(); rc != 0) return rc;
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zevivor: %s\n", e.what());
        return 2;
    }

    // Tests and benchmarks stop the player after a number of frames (and may keep a screenshot
    // of the last one in ZV_SCREENSHOT).
    long quitAfter = -1;
    // Text that is not a number reads as 0, and the loop only honours values above 0, so it means
    // no limit.
    if (const char* n = std::getenv("ZV_QUIT_AFTER_FRAMES")) quitAfter = std::atol(n);
    SDL_DisplayMode mode{};
    const int refresh =
        SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    // At 60 Hz the budget is 16.7 ms and the renderer's target below is 85 % of it, about 14.2 ms,
    // which leaves some room for the rest of the frame.
    const auto frameBudget = std::chrono::duration<double>(1.0 / refresh);
    // Keep up with the display: the renderer draws the 3D view smaller when it cannot.
    if (!std::getenv("ZV_RENDER_SCALE")) _renderer->SetTargetFrameTime(1000.0f / float(refresh) * 0.85f);

    auto last = Clock::now();
    long frames = 0;
    while ((!_input || !_input->quitRequested()) && !platform::OsServices::quitRequested()) {
        const auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        _renderer->SetVisible(!_minimised);
        // The first measured dt would be close to zero, since the clock was read just before the
        // loop, so the first frame gets one nominal refresh interval instead.
        _engine->Frame(frames == 0 ? 1.0 / refresh : dt);
        UpdateStatsTitle(dt);
        if (++frames == 1)
            engine::Log::Info("player: first frame drawn {:.0f} ms after start",
                              std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        if (quitAfter > 0 && frames >= quitAfter) {
            if (const char* file = std::getenv("ZV_SCREENSHOT")) Screenshot(file);
            break;
        }
        // Vsync paces the loop; where it is missing (or the window is hidden), sleep off the rest.
        const auto spent = Clock::now() - now;
        // At 60 Hz a turn that took 3 ms was not held by vsync and sleeps about 13.7 ms, while one
        // that took 10 ms does not sleep. A minimised turn over budget gives a negative duration,
        // for which sleep_for does not wait.
        if (_minimised || spent < frameBudget * 0.5) std::this_thread::sleep_for(frameBudget - spent);
    }
    return 0;
}

}  // namespace app
