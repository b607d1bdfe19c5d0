// setEnabled: {object: PATH, component: TYPE, enabled: BOOL} — switches one component on or off,
// the way game code does with its enabled flag; no frame runs.
// expect: {object: PATH, component: TYPE, enabled: BOOL} — reads that flag (a frozen controller,
// a door's collider).
#include "app/playtest/PlaytestStep.h"
#include "engine/core/Component.h"

namespace playtest {
namespace {

const StepRegistrar setEnabledStep("setEnabled", [](StepContext& ctx) {
    if (!ctx.arg.isMap()) throw engine::DataError(ctx.arg, "setEnabled takes {object, component, enabled}");
    const engine::Value& on = ctx.Require(ctx.arg, "enabled");
    if (!on.isBool()) throw engine::DataError(on, "enabled must be true or false");
    std::string why;
    engine::Component* c = ctx.FindComponent(ctx.arg, why);
    if (!c) return ctx.Fail("setEnabled: " + why);
    c->SetEnabled(on.asBool());
});

const ExpectRegistrar enabledExpect("enabled", [](StepContext& ctx) {
    const engine::Value& want = ctx.Require(ctx.arg, "enabled");
    if (!want.isBool()) throw engine::DataError(want, "enabled must be true or false");
    const std::string label = ctx.Require(ctx.arg, "object").ToString() + " " +
                              ctx.Require(ctx.arg, "component").ToString() + " enabled";
    std::string why;
    engine::Component* c = ctx.FindComponent(ctx.arg, why);
    if (!c) return ctx.Fail(label + ": " + why);
    if (c->enabled() == want.asBool()) return ctx.Pass(label + " = " + want.ToString());
    ctx.Fail(label + ": expected " + want.ToString());
});

}  // namespace
}  // namespace playtest
