/*
 * Collects module factories in one process-wide list as registrars are constructed, then builds
 * the modules in ascending order and hands them to an engine. ModuleSet owns the modules while the
 * engine is given raw pointers, so the set removes each one from the engine before freeing it, and
 * the engine must outlive the set.
 */
#include "engine/core/ModuleRegistry.h"

#include <algorithm>

namespace engine {
namespace {
struct Registered {
    std::string name;
    int order;
    ModuleFactory factory;
};
// The function-local static is built on first call, so registrars in other source files can run
// during static initialisation in whatever order.
std::vector<Registered>& Registry() {
    static std::vector<Registered> list;
    return list;
}
}  // namespace

ModuleRegistrar::ModuleRegistrar(const char* name, int order, ModuleFactory factory) {
    Registry().push_back(Registered{name, order, std::move(factory)});
}

ModuleSet::~ModuleSet() {
    // Later modules may depend on earlier ones: take them down in reverse.
    while (!_modules.empty()) {
        if (_engine) _engine->RemoveModule(_modules.back().get());
        _modules.pop_back();
    }
}

void ModuleSet::Install(Engine& engine, const ModuleConfig& config) {
    std::vector<Registered> list = Registry();
    // A stable sort keeps modules with equal order in the sequence they registered.
    std::stable_sort(list.begin(), list.end(),
                     [](const Registered& a, const Registered& b) { return a.order < b.order; });
    for (const Registered& r : list) {
        std::unique_ptr<EngineModule> m = r.factory(config);
        if (!m) continue;  // a service may decline, e.g. rendering when not asked for
        _names.push_back(r.name);
        Add(engine, std::move(m));
    }
}

void ModuleSet::Add(Engine& engine, std::unique_ptr<EngineModule> module) {
    _engine = &engine;
    engine.AddModule(module.get());
    _modules.push_back(std::move(module));
}

}  // namespace engine
