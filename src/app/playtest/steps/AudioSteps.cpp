// expect: {sound: CLIP, object: PATH?, oneShot: BOOL?, count: N?, absent: true?} — over every
// play recorded since the run began.
#include "app/playtest/PlaytestStep.h"
#include "engine/audio/AudioLog.h"

namespace playtest {
namespace {

// Counts the recorded plays that pass the clip, object and oneShot filters, then judges that
// count. `absent: true` is decided first, then `count`, and with neither of them a single play is
// enough.
const ExpectRegistrar soundExpect("sound", [](StepContext& ctx) {
    const engine::Value& clip = ctx.Require(ctx.arg, "sound");
    if (!clip.isString()) throw engine::DataError(clip, "sound takes a clip name");
    std::string source;
    if (const engine::Value* o = ctx.arg.Get("object")) {
        if (!o->isString()) throw engine::DataError(*o, "object takes a path");
        source = o->asString();
    }
    const engine::Value* oneShot = ctx.arg.Get("oneShot");
    if (oneShot && !oneShot->isBool()) throw engine::DataError(*oneShot, "oneShot must be true or false");
    long count = 0;
    // A filter that was not given lets everything through: an empty source matches plays from
    // anywhere, and a null oneShot accepts both kinds. The source is compared as a whole string,
    // so a parent's path does not match plays logged under its child.
    for (const engine::AudioPlay& p : engine::AudioLog::Plays())
        if (p.clip == clip.asString() && (source.empty() || p.source == source) &&
            (!oneShot || p.oneShot == oneShot->asBool()))
            ++count;

    std::string label = "sound \"" + clip.asString() + "\"" + (source.empty() ? "" : " from " + source);
    const engine::Value* absent = ctx.arg.Get("absent");
    const engine::Value* times = ctx.arg.Get("count");
    // `absent: false` falls through and is treated as if the key were not there.
    if (absent && absent->asBool()) {
        if (count == 0) return ctx.Pass(label + " absent");
        return ctx.Fail(label + ": expected absent, played " + std::to_string(count) + " times");
    }
    if (times) {
        if (!times->isInt()) throw engine::DataError(*times, "count must be an integer");
        // The number is exact: `count: 2` fails on three plays.
        if (count == times->asInt()) return ctx.Pass(label + " played " + std::to_string(count) + " times");
        return ctx.Fail(label + ": expected " + times->ToString() + " plays, found " + std::to_string(count));
    }
    if (count > 0) return ctx.Pass(label + " played");
    ctx.Fail(label + ": never played");
});

}  // namespace
}  // namespace playtest
