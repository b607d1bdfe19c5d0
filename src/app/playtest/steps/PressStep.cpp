// press: {pointer: ID, object: PATH | at: [x, y]} — the pointer goes down and stays; one frame runs.
#include "app/playtest/steps/PointerInjection.h"

namespace playtest {
namespace {

const StepRegistrar pressStep("press", [](StepContext& ctx) {
    int pointer = PointerIdOf(ctx);
    engine::Vec2 p;
    if (!PlaceOf(ctx, ctx.arg, p)) throw engine::DataError(ctx.arg, "press needs object: PATH or at: [x, y]");
    InjectPress(ctx, pointer, p);
    ctx.RunFrames(1);
});

}  // namespace
}  // namespace playtest
