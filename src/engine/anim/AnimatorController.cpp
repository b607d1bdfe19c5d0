/*
 * Turns a parsed controller document into an AnimatorController whose names are already resolved
 * to indexes. Parse drives the static readers in dependency order: parameters and clips first,
 * then the state names, then each state's body, and last the any-state transitions and the entry.
 * Conditions and transitions look names up in the controller as built so far, so that order must
 * hold. Bad input throws a DataError made from the offending value, and the half-built controller
 * is dropped with its shared_ptr. FindState and FindParameter serve both the parsing and later
 * lookups by name.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <limits>

#include "engine/anim/ControllerData.h"

namespace engine {

using namespace animdata;

namespace {

// Accepts a short form, where the value itself is the type, and a map form with an optional
// default. In `open: bool` the type pointer stays on the value and the default is 0; `{type:
// float, default: 0.5}` moves it to the nested key and stores 0.5.
AnimatorController::Parameter ReadParameter(const std::string& name, const Value& v) {
    AnimatorController::Parameter p;
    p.name = name;
    const Value* type = &v;
    const Value* def = nullptr;
    if (v.isMap()) {
        OnlyKeys(v, {"type", "default"}, "parameter");
        type = &RequireKey(v, "type");
        def = v.Get("default");
    }
    const std::string& t = Text(*type, "parameter type");
    if (t == "bool") {
        p.type = AnimatorController::ParamType::Bool;
        if (def) p.defaultValue = Bool(*def) ? 1.0f : 0.0f;
    } else if (t == "trigger") {
        p.type = AnimatorController::ParamType::Trigger;
        if (def) throw DataError(*def, "a trigger has no default");
    } else if (t == "float") {
        p.type = AnimatorController::ParamType::Float;
        if (def) p.defaultValue = Number(*def, "default");
    } else {
        throw DataError(*type, "unknown parameter type \"" + t + "\" (one of bool, trigger, float)");
    }
    return p;
}

// Resolves the parameter first, because its type decides which comparison keys are allowed. The
// parameter list must therefore be complete before any condition is read.
AnimatorController::Condition ReadCondition(const AnimatorController& c, const Value& v) {
    OnlyKeys(v, {"param", "equals", "greater", "less"}, "condition");
    const Value& pv = RequireKey(v, "param");
    AnimatorController::Condition cond;
    cond.param = c.FindParameter(Text(pv, "param"));
    if (cond.param < 0) throw DataError(pv, "no parameter \"" + pv.asString() + "\"");
    const Value* equals = v.Get("equals");
    const Value* greater = v.Get("greater");
    const Value* less = v.Get("less");
    // Counts the keys present: greater with less gives 2 and throws. A count of 0 passes here,
    // since a trigger needs none; the switch below rejects it for bools and floats.
    if ((equals != nullptr) + (greater != nullptr) + (less != nullptr) > 1)
        throw DataError(v, "a condition has one of equals, greater or less");
    switch (c.parameters[cond.param].type) {
        case AnimatorController::ParamType::Trigger:
            if (equals || greater || less)
                throw DataError(v, "\"" + pv.asString() + "\" is a trigger: its condition is only {param: " +
                                       pv.asString() + "}");
            cond.test = AnimatorController::Test::Trigger;
            break;
        case AnimatorController::ParamType::Bool:
            if (!equals)
                throw DataError(
                    v, "\"" + pv.asString() + "\" is a bool: its condition needs equals: true or false");
            cond.test = Bool(*equals) ? AnimatorController::Test::IsTrue : AnimatorController::Test::IsFalse;
            break;
        case AnimatorController::ParamType::Float:
            // A lone equals also ends up here, so floats can't be compared for equality.
            if (!greater && !less)
                throw DataError(v,
                                "\"" + pv.asString() + "\" is a float: its condition needs greater or less");
            cond.test = greater ? AnimatorController::Test::Greater : AnimatorController::Test::Less;
            cond.threshold = Number(greater ? *greater : *less, greater ? "greater" : "less");
            break;
    }
    return cond;
}

// Needs the names of all states and all parameters in `c`, but not the states' bodies. `fromAny`
// only widens the accepted keys by toSelf; on a state's own transition the flag keeps its default,
// false.
AnimatorController::Transition ReadTransition(const AnimatorController& c, const Value& v, bool fromAny) {
    if (fromAny)
        OnlyKeys(v, {"to", "conditions", "exitTime", "duration", "toSelf"}, "transition");
    else
        OnlyKeys(v, {"to", "conditions", "exitTime", "duration"}, "transition");
    AnimatorController::Transition t;
    const Value& to = RequireKey(v, "to");
    t.to = c.FindState(Text(to, "to"));
    if (t.to < 0) throw DataError(to, "no state \"" + to.asString() + "\"");
    if (const Value* conds = v.Get("conditions")) {
        if (!conds->isList())
            throw DataError(*conds, "conditions: expected a list, found " + std::string(conds->kindName()));
        for (const Value& e : conds->list()) t.conditions.push_back(ReadCondition(c, e));
    }
    if (const Value* e = v.Get("exitTime")) {
        // Kept apart from the value because an exit time of 0 is valid and differs from having
        // none.
        t.hasExitTime = true;
        t.exitTime = NonNegative(*e, "exitTime");
    }
    if (const Value* d = v.Get("duration")) t.duration = NonNegative(*d, "duration");
    if (const Value* s = v.Get("toSelf")) t.toSelf = Bool(*s);
    // Without either it would be taken on every frame.
    if (t.conditions.empty() && !t.hasExitTime)
        throw DataError(v, "a transition needs conditions or an exit time");
    return t;
}

AnimatorController::Event ReadEvent(const Value& v, const AnimatorController::State& s) {
    OnlyKeys(v, {"time", "call", "arg"}, "event");
    AnimatorController::Event e;
    const Value& time = RequireKey(v, "time");
    e.time = NonNegative(time, "time");
    if (e.time > s.length) throw DataError(time, "time is past the end of state \"" + s.name + "\"");
    e.call = Text(RequireKey(v, "call"), "call");
    e.where = v.where();
    if (const Value* a = v.Get("arg")) {
        e.hasArg = true;
        // The value as written is kept beside the converted forms, so its original kind isn't lost
        // once `arg` is filled.
        e.argValue = *a;
        switch (a->kind()) {
            case Value::Kind::Bool:
                e.arg.b = a->asBool();
                break;
            case Value::Kind::Int:
                // Tested before the cast, which would otherwise change the number: 3000000000 is
                // above 2147483647 and throws.
                if (a->asInt() < std::numeric_limits<int>::min() ||
                    a->asInt() > std::numeric_limits<int>::max())
                    throw DataError(*a, "an event's arg " + a->ToString() + " does not fit an integer");
                e.arg.i = static_cast<int>(a->asInt());
                // An integer fills the float form too, so 3 is also available as 3.0. Above
                // 16777216 a float can't hold every integer, so the two forms may differ slightly.
                e.arg.f = static_cast<float>(a->asNumber());
                break;
            case Value::Kind::Float:
                // Converting a double beyond float's range is undefined behaviour, so 1e39 has to
                // be stopped before the cast.
                if (std::fabs(a->asNumber()) > std::numeric_limits<float>::max())
                    throw DataError(*a, "an event's arg " + a->ToString() + " is too large");
                e.arg.f = static_cast<float>(a->asNumber());
                break;
            case Value::Kind::String:
                break;
            default:
                throw DataError(*a, "an event's arg is a boolean, a number or a text");
        }
        // The text form is filled for each accepted kind, not just for strings.
        e.arg.s = a->isString() ? a->asString() : a->ToString();
    }
    return e;
}

}  // namespace

// A linear search that returns the first match. The index stays meaningful only while the order of
// `states` is unchanged, as transitions and `entry` store it.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Value& root,
                                                                    const std::string& file) {
    auto c = std::make_shared<AnimatorController>();
    c->file = file;
    if (root.isNull())
        throw DataError(Mark{std::make_shared<const std::string>(file), 1, 1}, "an empty controller file");
    OnlyKeys(root, {"parameters", "entry", "clips", "states", "anyState"}, "controller");
    auto requireMap = [](const Value& v, const char* what) {
        if (!v.isMap()) throw DataError(v, std::string(what) + ": expected a map, found " + v.kindName());
    };
    if (const Value* ps = root.Get("parameters")) {
        requireMap(*ps, "parameters");
        // Parameters are stored in the order the map yields them, and conditions refer to them by
        // that position.
        for (const auto& [name, v] : ps->entries()) c->parameters.push_back(ReadParameter(name, v));
    }
    if (const Value* cs = root.Get("clips")) {
        requireMap(*cs, "clips");
        for (const auto& [name, v] : cs->entries())
            c->clips.push_back(AnimationClip::Parse(name, v, c->targetPaths));
    }
    const Value& states = RequireKey(root, "states");
    requireMap(states, "states");
    if (states.size() == 0) throw DataError(states, "a controller needs at least one state");
    // Names first, so that transitions may lead to states further down.
    for (const auto& [name, v] : states.entries()) {
        State s;
        s.name = name;
        c->states.push_back(std::move(s));
    }
    size_t i = 0;
    for (const auto& [name, v] : states.entries()) {
        // The second pass walks the same map in the same order, so `i` pairs each body with the
        // state named in the first pass. It advances before the null check, keeping later states
        // aligned. The reference stays valid because `states` no longer grows.
        State& s = c->states[i++];
        // A state with no body is legal and keeps the defaults: no clip, length 1, no loop, speed
        // 1.
        if (v.isNull()) continue;
        OnlyKeys(v, {"clip", "length", "loop", "speed", "events", "transitions"}, "state");
        if (const Value* clip = v.Get("clip")) {
            const std::string& clipName = Text(*clip, "clip");
            for (size_t k = 0; k < c->clips.size(); ++k)
                if (c->clips[k].name == clipName) s.clip = static_cast<int>(k);
            if (s.clip < 0) throw DataError(*clip, "no clip \"" + clipName + "\"");
            // Copied into the state so that later code reads length and loop from one place, with
            // or without a clip. The loop key further down may still override the clip's setting;
            // length may not.
            s.length = c->clips[s.clip].length;
            s.loop = c->clips[s.clip].loop;
            if (const Value* l = v.Get("length"))
                throw DataError(*l, "a state with a clip takes the clip's length");
        }
        if (const Value* l = v.Get("length")) {
            s.length = NonNegative(*l, "length");
            // NonNegative lets 0 through, but a state's length must be above it.
            if (s.length <= 0) throw DataError(*l, "length must be above 0");
        }
        if (const Value* l = v.Get("loop")) s.loop = Bool(*l);
        if (const Value* sp = v.Get("speed")) s.speed = NonNegative(*sp, "speed");
        if (const Value* es = v.Get("events")) {
            if (!es->isList())
                throw DataError(*es, "events: expected a list, found " + std::string(es->kindName()));
            for (const Value& e : es->list()) s.events.push_back(ReadEvent(e, s));
        }
        if (const Value* ts = v.Get("transitions")) {
            if (!ts->isList())
                throw DataError(*ts, "transitions: expected a list, found " + std::string(ts->kindName()));
            for (const Value& t : ts->list()) s.transitions.push_back(ReadTransition(*c, t, false));
        }
    }
    // Read after the states' bodies, though only their names are needed for the targets.
    if (const Value* any = root.Get("anyState")) {
        if (!any->isList())
            throw DataError(*any, "anyState: expected a list, found " + std::string(any->kindName()));
        for (const Value& t : any->list()) c->anyState.push_back(ReadTransition(*c, t, true));
    }
    // Without this key `entry` stays 0, the first state, which exists because an empty states map
    // was refused above.
    if (const Value* e = root.Get("entry")) {
        c->entry = c->FindState(Text(*e, "entry"));
        if (c->entry < 0) throw DataError(*e, "no state \"" + e->asString() + "\"");
    }
    return c;
}

}  // namespace engine
