#pragma once
// The game in a desktop window: a resizable window (F11 for full screen), the frame loop at the
// display's rate with the engine's fixed physics step, the mouse and keyboard through
// DesktopInput. With no display it says so in one line and gives up.
#include <memory>
#include <string>

#include "app/Commands.h"
#include "engine/input/InputRecording.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
class ModuleSet;
class Renderer;
}  // namespace engine

namespace app {

class DesktopInput;

class DesktopPlayer {
public:
    explicit DesktopPlayer(PlayerOptions options);
    ~DesktopPlayer();
    // 0 when the window was closed, 1 with no display, 2 for a broken scene or project.
    int Run();

private:
    int Start();
    void OnWindowEvent(const SDL_Event& e);
    void ToggleFullscreen();
    void Screenshot(const std::string& file);  // F12 writes out/screenshot-N.png

    PlayerOptions _options;
    SDL_Window* _window = nullptr;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::ModuleSet> _modules;
    std::unique_ptr<engine::InputRecorder> _recorder;
    engine::Renderer* _renderer = nullptr;
    DesktopInput* _input = nullptr;
    bool _minimised = false;
    int _screenshots = 0;
    // F2: the frame time, frames a second, draw calls, lights and the 3D view's size, in the
    // window's title, twice a second.
    bool _showStats = false;
    double _statsSeconds = 0;
    long _statsFrames = 0;
    void UpdateStatsTitle(double dt);
};

}  // namespace app
