// The steps every playtest can use: wait, frames, call, set, log.
#include <cstdio>

#include "app/playtest/PlaytestStep.h"
#include "engine/core/ActionList.h"
#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace playtest {
namespace {

// Drives the game from script values: some steps advance it or write to the log, and `call` and
// `set` reach into components through reflection. Those two look up an operation or field by name,
// check the scripted value, and only then invoke or apply it. Both pass an EngineResolver to the
// check and the conversion, so that paths become objects of the running engine and names become
// registered types. A badly written argument throws DataError, while a component that cannot be
// found fails the step.
class EngineResolver final : public engine::RefResolver {
public:
    // Only a reference is kept, so the engine must outlive the resolver. The steps below build one
    // on the stack for each use.
    explicit EngineResolver(engine::Engine& e) : _engine(e) {}
    // An empty result means the reference is good. With a null type it is enough that the object
    // exists.
    std::string CheckRef(const std::string& path, const engine::TypeInfo* type) override {
        engine::SceneObject* o = _engine.Find(path);
        if (!o) return "no object \"" + path + "\"";
        if (type && !engine::FindComponentOf(*o, *type)) return path + " has no " + type->name;
        return "";
    }
    engine::SceneObject* ResolveObject(const std::string& path) override { return _engine.Find(path); }
    const engine::TypeInfo* FindType(const std::string& name) override {
        return engine::TypeRegistry::Get().Find(name);
    }

private:
    engine::Engine& _engine;
};

const StepRegistrar waitStep("wait", [](StepContext& ctx) {
    // The negated >= also turns away NaN, for which a plain `< 0` test would be false.
    if (!ctx.arg.isNumber() || !(ctx.arg.asNumber() >= 0))
        throw engine::DataError(ctx.arg, "wait takes game seconds");
    // The limit is in frames, so dt matters: 10 seconds at a dt of 0.02 is 500 frames. The
    // comparison is done in floating point, before anything is rounded to a frame count.
    if (ctx.arg.asNumber() / ctx.dt() > static_cast<double>(engine::limits::PLAYTEST_FRAMES))
        throw engine::DataError(ctx.arg, "a wait of more than " +
                                             std::to_string(engine::limits::PLAYTEST_FRAMES) +
                                             " frames: split the run or raise dt");
    ctx.RunSeconds(ctx.arg.asNumber());
});

const StepRegistrar framesStep("frames", [](StepContext& ctx) {
    if (!ctx.arg.isInt() || ctx.arg.asInt() < 0) throw engine::DataError(ctx.arg, "frames takes a count");
    if (ctx.arg.asInt() > engine::limits::PLAYTEST_FRAMES)
        throw engine::DataError(
            ctx.arg, "more than " + std::to_string(engine::limits::PLAYTEST_FRAMES) + " frames in one step");
    ctx.RunFrames(ctx.arg.asInt());
});

const StepRegistrar logStep("log", [](StepContext& ctx) {
    std::string text = ctx.arg.isString() ? ctx.arg.asString() : ctx.arg.ToString();
    // The text goes through %s, so a percent sign in it is printed as written.
    std::printf("# %s\n", text.c_str());
    engine::Log::Info("playtest: {}", text);
});

// A static operation named by {component: TYPE, call: OP} with no object.
const engine::OpInfo& StaticOpOf(StepContext& ctx, const engine::Value& opName,
                                 const engine::TypeInfo*& type) {
    const engine::Value& typeName = ctx.Require(ctx.arg, "component");
    if (!typeName.isString()) throw engine::DataError(typeName, "component must be a type name");
    // The type is handed back through the reference because the caller names it when logging an
    // operation that throws.
    type = engine::TypeRegistry::Get().Find(typeName.asString());
    if (!type) throw engine::DataError(typeName, "unknown component type \"" + typeName.asString() + "\"");
    const engine::OpInfo* op = type->FindOp(opName.asString());
    if (!op) throw engine::DataError(opName, type->name + " has no operation \"" + opName.asString() + "\"");
    if (!op->callStatic)
        throw engine::DataError(
            opName, type->name + "." + op->name + " is not static: name the object to call it on");
    return *op;
}

// call: {object, component, call, arg?}; without an object, a static operation of the type.
const StepRegistrar callStep("call", [](StepContext& ctx) {
    const engine::Value& opName = ctx.Require(ctx.arg, "call");
    if (!opName.isString()) throw engine::DataError(opName, "call takes an operation name");
    engine::Component* c = nullptr;
    const engine::OpInfo* op = nullptr;
    const engine::TypeInfo* type = nullptr;
    // Past this block op and type are set on both paths. c stays null for a static operation, and
    // that is what selects callStatic below.
    if (!ctx.arg.Has("object")) {
        op = &StaticOpOf(ctx, opName, type);
    } else {
        std::string why;
        c = ctx.FindComponent(ctx.arg, why);
        if (!c) {
            ctx.Fail("call " + opName.ToString() + ": " + why);
            return;
        }
        type = &c->type();
        op = c->type().FindOp(opName.asString());
        if (!op)
            throw engine::DataError(opName,
                                    c->type().name + " has no operation \"" + opName.asString() + "\"");
    }
    EngineResolver resolver(ctx.engine());
    const engine::Value* arg = ctx.arg.Get("arg");
    std::string err = engine::CheckOpArg(*op, arg, resolver);
    // With no `arg` to point at, the error is tied to the whole map.
    if (!err.empty()) throw engine::DataError(arg ? *arg : ctx.arg, err);
    engine::Value none;
    engine::OpArg a = engine::MakeOpArg(*op, arg ? *arg : none, resolver);
    try {
        if (c)
            op->call(*c, a);
        else
            op->callStatic(a);
    } catch (const std::exception& e) {
        // Visible in the log the way a throwing hook is; expectations can look for it.
        engine::Log::Error("{} ({}) {}: {}", c ? c->path() : std::string("(static)"), type->name, op->name,
                           e.what());
    }
});

// set: {object, component, field, value}
const StepRegistrar setStep("set", [](StepContext& ctx) {
    const engine::Value& fieldName = ctx.Require(ctx.arg, "field");
    const engine::Value& value = ctx.Require(ctx.arg, "value");
    std::string why;
    engine::Component* c = ctx.FindComponent(ctx.arg, why);
    if (!c) {
        ctx.Fail("set " + fieldName.ToString() + ": " + why);
        return;
    }
    const engine::FieldInfo* f = c->type().FindField(fieldName.asString());
    if (!f)
        throw engine::DataError(fieldName, c->type().name + " has no field \"" + fieldName.asString() + "\"");
    EngineResolver resolver(ctx.engine());
    // The contract is consulted only when the field's own check found nothing, so the first
    // problem is the one reported. The component is not touched until both have passed.
    std::string err = f->check(value, resolver);
    if (err.empty()) err = f->contract.Check(value);
    if (!err.empty()) throw engine::DataError(value, c->type().name + "." + f->name + ": " + err);
    f->apply(*c, value, resolver);
});

}  // namespace
}  // namespace playtest
