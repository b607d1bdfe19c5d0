// tap: {pointer: ID, object: PATH | at: [x, y]} — down and up within one frame, then that frame runs.
#include "app/playtest/steps/PointerInjection.h"

namespace playtest {
namespace {

const StepRegistrar tapStep("tap", [](StepContext& ctx) {
    int pointer = PointerIdOf(ctx);
    engine::Vec2 p;
    if (!PlaceOf(ctx, ctx.arg, p)) throw engine::DataError(ctx.arg, "tap needs object: PATH or at: [x, y]");
    InjectPress(ctx, pointer, p);
    InjectRelease(ctx, pointer, p);
    ctx.RunFrames(1);
});

}  // namespace
}  // namespace playtest
