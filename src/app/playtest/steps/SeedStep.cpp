// seed: N — restarts the game's random draws from N, as `--seed N` does at launch: for a run that
// comes into the game scene through the menus, whose own draws would otherwise shift the game's.
#include "app/playtest/PlaytestStep.h"
#include "app/playtest/StepTable.h"
#include "engine/core/Random.h"

namespace playtest {
namespace {

const StepRegistrar seedStep("seed", [](StepContext& ctx) {
    if (!ctx.arg.isInt() || ctx.arg.asInt() < 0 || ctx.arg.asInt() > 0xFFFFFFFFll)
        throw engine::DataError(ctx.arg, "seed takes a whole number from 0 to 4294967295");
    engine::Random::Seed(static_cast<uint32_t>(ctx.arg.asInt()));
    ctx.Pass("random draws restarted from seed " + std::to_string(ctx.arg.asInt()));
});

}  // namespace
}  // namespace playtest
