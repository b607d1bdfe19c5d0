// setEnabled: {object: PATH, component: TYPE, enabled: BOOL} — switches one component on or off,
// the way game code does with its enabled flag; no frame runs.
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

}  // namespace
}  // namespace playtest
