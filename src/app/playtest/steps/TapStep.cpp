// tap: {pointer: ID, object: PATH | at: [x, y], times: N?} — down and up within one frame, then that
// frame runs; N times over (a wheel turned on by eight), one frame each.
#include "app/playtest/steps/PointerInjection.h"

namespace playtest {
namespace {

const StepRegistrar tapStep("tap", [](StepContext& ctx) {
    int pointer = PointerIdOf(ctx);
    engine::Vec2 p;
    if (!PlaceOf(ctx, ctx.arg, p)) throw engine::DataError(ctx.arg, "tap needs object: PATH or at: [x, y]");
    int times = 1;
    if (const engine::Value* t = ctx.arg.Get("times")) {
        if (!t->isInt() || t->asInt() < 1 || t->asInt() > 1000)
            throw engine::DataError(*t, "times takes a count from 1 to 1000");
        times = static_cast<int>(t->asInt());
    }
    for (int i = 0; i < times; ++i) {
        InjectPress(ctx, pointer, p);
        InjectRelease(ctx, pointer, p);
        ctx.RunFrames(1);
    }
});

}  // namespace
}  // namespace playtest
