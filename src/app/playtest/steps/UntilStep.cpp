// `until: {EXPECTATION..., timeout: S}`: plays frame by frame until the expectation holds (then
// passes, saying after how long), or fails with its last answer once `timeout` game seconds have
// gone. For behaviour whose moment depends on the way walked, not on the script.
#include <cstdio>

#include "app/playtest/PlaytestStep.h"
#include "app/playtest/StepTable.h"
#include "engine/core/Limits.h"

namespace playtest {
namespace {

const StepRegistrar untilStep("until", [](StepContext& ctx) {
    if (!ctx.arg.isMap()) throw engine::DataError(ctx.arg, "until takes an expectation and a timeout");
    const engine::Value& timeout = ctx.Require(ctx.arg, "timeout");
    if (!timeout.isNumber() || !(timeout.asNumber() > 0))
        throw engine::DataError(timeout, "timeout takes game seconds");
    const double frames = timeout.asNumber() / ctx.dt();
    if (frames > static_cast<double>(engine::limits::PLAYTEST_FRAMES))
        throw engine::DataError(timeout, "a timeout of more than " +
                                             std::to_string(engine::limits::PLAYTEST_FRAMES) +
                                             " frames: raise dt or wait for less");
    const StepFn* check = nullptr;
    for (const auto& [key, v] : ctx.arg.entries())
        if ((check = StepTable::FindExpect(key))) break;
    if (!check) throw engine::DataError(ctx.arg, "until: nothing to check in " + ctx.arg.ToString());
    StepContext probe(ctx.runner, ctx.arg);
    probe.probing = true;
    for (long frame = 0;; ++frame) {
        (*check)(probe);
        if (probe.probeResult) {
            char after[64];
            std::snprintf(after, sizeof after, " after %.2f s", static_cast<double>(frame) * ctx.dt());
            return ctx.Pass(probe.probeText + after);
        }
        if (static_cast<double>(frame) >= frames)
            return ctx.Fail("not within " + timeout.ToString() + " s: " + probe.probeText);
        ctx.RunFrames(1);
    }
});

}  // namespace
}  // namespace playtest
