// vanish: {pointer: ID} — the finger is gone without a release, as when a platform loses track
// of it; one frame runs.
#include "app/playtest/steps/PointerInjection.h"
#include "engine/input/InputSystem.h"

namespace playtest {
namespace {

const StepRegistrar vanishStep("vanish", [](StepContext& ctx) {
    int pointer = PointerIdOf(ctx);
    if (pointer < 0) throw engine::DataError(ctx.arg, "only fingers vanish");
    engine::InputSystem* in = engine::InputSystem::Current();
    if (!in) throw engine::DataError(ctx.arg, "no input service is running");
    in->Inject(engine::InputEvent::Finger(engine::InputEvent::Kind::FingerLost, pointer, engine::Vec2(0)));
    ctx.RunFrames(1);
});

}  // namespace
}  // namespace playtest
