// release: {pointer: ID [, object: PATH | at: [x, y]]} — lifts the pointer where it is (or at the
// place given); one frame runs. Releasing a pointer that is not down is allowed: it is one of
// the things a platform can send.
#include "app/playtest/steps/PointerInjection.h"

namespace playtest {
namespace {

const StepRegistrar releaseStep("release", [](StepContext& ctx) {
    int pointer = PointerIdOf(ctx);
    engine::Vec2 p(0);
    if (!PlaceOf(ctx, ctx.arg, p)) CurrentPlace(pointer, p);
    InjectRelease(ctx, pointer, p);
    ctx.RunFrames(1);
});

}  // namespace
}  // namespace playtest
