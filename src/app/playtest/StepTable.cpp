/*
 * Holds the tables that map names to step and expectation functions, and implements the context
 * those functions work through. Registrars fill the tables, and the runner looks up a step by name
 * and calls it with a context. The context forwards frames and check results to the runner, except
 * while probing, when results stay in the context.
 */
#include "app/playtest/StepTable.h"

#include <cmath>
#include <map>

#include "app/playtest/Runner.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace playtest {
namespace {
// A local static is built on first use, so registrars that are static objects in other source
// files can fill it whatever order those files are initialised in.
std::map<std::string, StepFn>& Steps() {
    static std::map<std::string, StepFn> steps;
    return steps;
}
std::map<std::string, StepFn>& Expects() {
    static std::map<std::string, StepFn> expects;
    return expects;
}
}  // namespace

StepRegistrar::StepRegistrar(const char* name, StepFn fn) {
    // Registering a name again replaces the earlier function.
    Steps()[name] = std::move(fn);
}
ExpectRegistrar::ExpectRegistrar(const char* key, StepFn fn) {
    Expects()[key] = std::move(fn);
}

const StepFn* StepTable::Find(const std::string& name) {
    auto it = Steps().find(name);
    return it == Steps().end() ? nullptr : &it->second;
}

const StepFn* StepTable::FindExpect(const std::string& key) {
    auto it = Expects().find(key);
    return it == Expects().end() ? nullptr : &it->second;
}

engine::Engine& StepContext::engine() const {
    return runner.engine();
}
void StepContext::RunFrames(long frames) {
    runner.RunFrames(frames);
}
double StepContext::dt() const {
    return runner.dt();
}

void StepContext::RunSeconds(double seconds) {
    // Rounds to the nearest frame: at 1/60 s, 0.5 s is 30 frames, while 0.001 s rounds to 0 and is
    // raised to 1.
    long frames = std::lround(seconds / runner.dt());
    runner.RunFrames(frames < 1 ? 1 : frames);
}

void StepContext::Pass(const std::string& what) {
    // A probe must not count or print, as its condition may be tried many times before it holds.
    if (probing) {
        probeResult = true;
        probeText = what;
        return;
    }
    runner.Record(true, arg, what);
}
void StepContext::Fail(const std::string& why) {
    if (probing) {
        probeResult = false;
        probeText = why;
        return;
    }
    runner.Record(false, arg, why);
}

const engine::Value& StepContext::Require(const engine::Value& map, const char* key) const {
    const engine::Value* v = map.Get(key);
    // The error points at the enclosing map, since a missing key has no place of its own.
    if (!v) throw engine::DataError(map, std::string("missing ") + key);
    return *v;
}

engine::SceneObject& StepContext::ObjectAt(const engine::Value& pathValue) const {
    if (!pathValue.isString()) throw engine::DataError(pathValue, "an object is given by its path");
    engine::SceneObject* o = runner.engine().Find(pathValue.asString());
    if (!o) throw engine::DataError(pathValue, "no object \"" + pathValue.asString() + "\"");
    return *o;
}

engine::SceneObject* StepContext::FindObject(const engine::Value& pathValue) const {
    if (!pathValue.isString()) throw engine::DataError(pathValue, "an object is given by its path");
    return runner.engine().Find(pathValue.asString());
}

// A malformed argument or unknown type throws, while an absent object or component returns null
// with the reason in why, so the caller can treat it as a failed check. On success why is left
// untouched.
engine::Component* StepContext::FindComponent(const engine::Value& map, std::string& why) const {
    const engine::Value& path = Require(map, "object");
    const engine::Value& typeName = Require(map, "component");
    if (!typeName.isString()) throw engine::DataError(typeName, "component must be a type name");
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName.asString());
    if (!type) throw engine::DataError(typeName, "unknown component type \"" + typeName.asString() + "\"");
    engine::SceneObject* o = FindObject(path);
    if (!o) {
        why = "no object " + path.asString();
        return nullptr;
    }
    engine::Component* c = engine::FindComponentOf(*o, *type);
    if (!c) why = path.asString() + " has no " + type->name;
    return c;
}

}  // namespace playtest
