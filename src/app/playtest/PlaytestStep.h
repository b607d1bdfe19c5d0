#pragma once
// Playtest steps are registered by name; each subsystem adds the steps it needs in its own file:
//
//   static playtest::StepRegistrar tapStep("tap", [](playtest::StepContext& ctx) { ... });
//   static playtest::ExpectRegistrar windowExpect("window", [](playtest::StepContext& ctx) { ... });
//
// A step reads its argument from ctx.arg (the value under the step's key), drives the engine
// (ctx.RunFrames, input injection) and records checks with ctx.Pass / ctx.Fail. Bad arguments
// throw engine::DataError (the script is malformed: exit 2).
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Value.h"

namespace playtest {

class Runner;

class StepContext {
public:
    StepContext(Runner& stepRunner, const engine::Value& stepArg) : runner(stepRunner), arg(stepArg) {}
    Runner& runner;
    const engine::Value& arg;  // the step's value; for expect, the whole expect map

    engine::Engine& engine() const;
    void RunFrames(long frames);
    void RunSeconds(double seconds);  // game seconds, at least one frame
    double dt() const;

    // One check result line naming the step's file:line. While probing (`until`), the result is
    // kept in `probeResult` / `probeText` instead.
    void Pass(const std::string& what);
    void Fail(const std::string& why);
    bool probing = false;
    bool probeResult = false;
    std::string probeText;

    // Helpers for arguments.
    const engine::Value& Require(const engine::Value& map, const char* key) const;  // throws DataError
    engine::SceneObject& ObjectAt(const engine::Value& pathValue) const;            // throws DataError
    engine::SceneObject* FindObject(const engine::Value& pathValue) const;          // null when absent
    // {object: PATH, component: TYPE}: the component, or null (the reason in `why`).
    engine::Component* FindComponent(const engine::Value& map, std::string& why) const;
};

using StepFn = std::function<void(StepContext&)>;

struct StepRegistrar {
    StepRegistrar(const char* name, StepFn fn);
};
// `expect: {KEY: ..., ...}` dispatches on the first key of the map that has a handler
// (`object`, `component`, `within`, `equals` and the like have none, so
// `expect: {object: Door, active: true}` goes to the "active" handler).
struct ExpectRegistrar {
    ExpectRegistrar(const char* key, StepFn fn);
};

}  // namespace playtest
