// debugView: BOOL — the designers' debug view (navigation mesh, the enemy's path and state,
// trigger and sight volumes) on or off for the frames and screenshots that follow.
#include "app/playtest/PlaytestStep.h"
#include "app/playtest/StepTable.h"
#include "engine/render/DebugDraw.h"

namespace playtest {
namespace {

const StepRegistrar debugViewStep("debugView", [](StepContext& ctx) {
    if (!ctx.arg.isBool()) throw engine::DataError(ctx.arg, "debugView takes true or false");
    engine::DebugDraw::SetEnabled(ctx.arg.asBool());
});

}  // namespace
}  // namespace playtest
