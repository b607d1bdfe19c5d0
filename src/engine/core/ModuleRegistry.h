#pragma once
// Engine services (input, GUI, physics, navigation, audio, rendering) register a factory here,
// and whoever hosts the engine (the desktop player, the headless runner, tests) creates them all
// in `order` and adds them to the engine. Nothing else needs to know which services exist.
//
//   static engine::ModuleRegistrar physicsModule("physics", 20, [](const engine::ModuleConfig&) {
//       return std::make_unique<PhysicsWorld>();
//   });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

struct ModuleConfig {
    bool headless = true;  // no window; rendering only when `render` is set
    bool render = false;   // draw frames (offscreen when headless)
    int width = 1280;      // screen size in pixels
    int height = 720;
};

// Suggested orders: input 0, GUI 10, physics 20, navigation 30, animation 35, audio 40, render 50.
using ModuleFactory = std::function<std::unique_ptr<EngineModule>(const ModuleConfig&)>;

struct ModuleRegistrar {
    ModuleRegistrar(const char* name, int order, ModuleFactory factory);
};

// Owns the created modules; adds them to the engine on Install and removes them when destroyed.
class ModuleSet {
public:
    ModuleSet() = default;
    ModuleSet(const ModuleSet&) = delete;
    ModuleSet& operator=(const ModuleSet&) = delete;
    ~ModuleSet();
    void Install(Engine& engine, const ModuleConfig& config);  // every registered module
    void Add(Engine& engine, std::unique_ptr<EngineModule> module);
    std::vector<std::string> names() const { return _names; }

private:
    Engine* _engine = nullptr;
    std::vector<std::unique_ptr<EngineModule>> _modules;
    std::vector<std::string> _names;
};

}  // namespace engine
