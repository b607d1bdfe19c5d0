/*
 * Owns the input state and feeds it once a frame: BeginFrame resets it, collects the source's
 * events and then the injected ones, applies them in that order and hands the same list to the
 * recorder, if one is set. The instance built last is the one the static queries read.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"

#include "engine/core/ModuleRegistry.h"
#include "engine/input/SdlEventSource.h"

namespace engine {
namespace {
InputSystem* g_current = nullptr;

const ModuleRegistrar inputModule("input", 0, [](const ModuleConfig& config) {
    auto m = std::make_unique<InputSystem>(config.width, config.height);
    if (!config.headless) m->SetSource(std::make_unique<SdlEventSource>());
    return m;
});
}  // namespace

InputSystem::InputSystem(int screenWidth, int screenHeight) {
    _state.SetScreenSize(screenWidth, screenHeight);
    _injected.reserve(64);
    _pending.reserve(64);
    g_current = this;
}

InputSystem::~InputSystem() {
    // A newer instance may have taken over, and its registration must outlive this one.
    if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::Current() {
    return g_current;
}

const InputState& InputSystem::CurrentState() {
    static const InputState none;
    return g_current ? g_current->state() : none;
}

void InputSystem::BeginFrame() {
    _state.BeginFrame();
    _pending.clear();
    if (_source) _source->Poll(_pending);
    _pending.insert(_pending.end(), _injected.begin(), _injected.end());
    _injected.clear();
    for (const InputEvent& e : _pending) _state.Apply(e);
    if (_recorder) _recorder->Frame(Time::realDeltaTime(), _pending);
}

}  // namespace engine
