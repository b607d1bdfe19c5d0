// timeScale: S — game time runs at S times real time from now on (0 stops it), as the game's own
// code sets it (a video, a slow-motion moment).
#include "app/playtest/PlaytestStep.h"
#include "app/playtest/StepTable.h"
#include "engine/core/Time.h"

namespace playtest {
namespace {

const StepRegistrar timeScaleStep("timeScale", [](StepContext& ctx) {
    if (!ctx.arg.isNumber() || ctx.arg.asNumber() < 0 || ctx.arg.asNumber() > 100)
        throw engine::DataError(ctx.arg, "timeScale takes a number from 0 to 100");
    engine::Time::SetTimeScale(static_cast<float>(ctx.arg.asNumber()));
});

}  // namespace
}  // namespace playtest
