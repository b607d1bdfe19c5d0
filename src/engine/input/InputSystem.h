#pragma once
// The input service: at the start of each frame it turns the platform's events into the
// input state the game reads through `Input` and `Screen`. Headless runs and tests have no
// platform source and feed it with Inject.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEventSource.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputState.h"

namespace engine {

class InputSystem final : public EngineModule {
public:
    InputSystem(int screenWidth = 1280, int screenHeight = 720);
    ~InputSystem() override;

    // The one the game's queries read; null when no input service is running.
    static InputSystem* Current();
    // The running service's state, or one where nothing happens when none runs.
    static const InputState& CurrentState();

    void SetSource(std::unique_ptr<InputEventSource> source) { _source = std::move(source); }
    InputEventSource* source() const { return _source.get(); }
    // Delivered at the start of the next frame, after the source's events.
    void Inject(const InputEvent& e) { _injected.push_back(e); }

    void BeginFrame() override;

    // While set, every frame's real time and input events go to it (record and replay).
    void SetRecorder(InputRecorder* recorder) { _recorder = recorder; }

    const InputState& state() const { return _state; }
    InputState& state() { return _state; }

private:
    InputState _state;
    std::unique_ptr<InputEventSource> _source;
    std::vector<InputEvent> _injected, _pending;
    InputRecorder* _recorder = nullptr;
};

}  // namespace engine
