// drag: {pointer: ID, object: PATH | at: [x, y], by: [dx, dy] | to: [x, y],
//        seconds: S | frames: N, release: false}
// Presses at the place (unless the pointer is already down: then it starts where it is), then
// moves in equal steps, one per frame, over S seconds or N frames (one frame when neither is
// given), and keeps holding unless `release` is true (then it lifts in one more frame).
#include <cmath>

#include "app/playtest/steps/PointerInjection.h"

namespace playtest {
namespace {

const StepRegistrar dragStep("drag", [](StepContext& ctx) {
    int pointer = PointerIdOf(ctx);
    engine::Vec2 start;
    if (!CurrentPlace(pointer, start)) {
        if (!PlaceOf(ctx, ctx.arg, start))
            throw engine::DataError(ctx.arg,
                                    "drag needs object: PATH or at: [x, y] when the pointer is not down");
        InjectPress(ctx, pointer, start);
        ctx.RunFrames(1);
    }
    engine::Vec2 end;
    if (const engine::Value* by = ctx.arg.Get("by"))
        end = start + VectorOf(*by, "by");
    else if (const engine::Value* to = ctx.arg.Get("to"))
        end = VectorOf(*to, "to");
    else
        throw engine::DataError(ctx.arg, "drag needs by: [dx, dy] or to: [x, y]");
    long frames = 1;
    if (const engine::Value* s = ctx.arg.Get("seconds")) {
        if (!s->isNumber() || s->asNumber() < 0)
            throw engine::DataError(*s, "seconds must be a number of game seconds");
        frames = std::max(1L, std::lround(s->asNumber() / ctx.dt()));
    } else if (const engine::Value* f = ctx.arg.Get("frames")) {
        if (!f->isInt() || f->asInt() < 1)
            throw engine::DataError(*f, "frames must be a count of at least 1");
        frames = static_cast<long>(f->asInt());
    }
    for (long i = 1; i <= frames; ++i) {
        InjectMove(ctx, pointer,
                   start + (end - start) * (static_cast<float>(i) / static_cast<float>(frames)));
        ctx.RunFrames(1);
    }
    if (const engine::Value* r = ctx.arg.Get("release"); r && r->asBool()) {
        InjectRelease(ctx, pointer, end);
        ctx.RunFrames(1);
    }
});

}  // namespace
}  // namespace playtest
