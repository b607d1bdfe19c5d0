// expect: {clips: [A, B, ...], object: PATH?, atLeast: N?, neverTwiceInARow: true?} — over the
// plays of those clips recorded since the run began (from that object's sources when given):
// at least N of them, and no clip played twice in a row.
#include "app/playtest/PlaytestStep.h"
#include "engine/audio/AudioLog.h"

namespace playtest {
namespace {

const ExpectRegistrar clipsExpect("clips", [](StepContext& ctx) {
    const engine::Value& clips = ctx.Require(ctx.arg, "clips");
    if (!clips.isList() || clips.size() == 0)
        throw engine::DataError(clips, "clips takes a list of clip names");
    std::string source;
    if (const engine::Value* o = ctx.arg.Get("object")) {
        if (!o->isString()) throw engine::DataError(*o, "object takes a path");
        source = o->asString();
    }
    long atLeast = 1;
    if (const engine::Value* n = ctx.arg.Get("atLeast")) {
        if (!n->isInt()) throw engine::DataError(*n, "atLeast must be an integer");
        atLeast = n->asInt();
    }
    const engine::Value* noRepeat = ctx.arg.Get("neverTwiceInARow");
    if (noRepeat && !noRepeat->isBool())
        throw engine::DataError(*noRepeat, "neverTwiceInARow must be true or false");

    auto listed = [&](const std::string& clip) {
        for (const engine::Value& c : clips.list())
            if (c.isString() && c.asString() == clip) return true;
        return false;
    };
    long count = 0;
    std::string previous, order;
    for (const engine::AudioPlay& p : engine::AudioLog::Plays()) {
        if (!listed(p.clip) || (!source.empty() && p.source != source)) continue;
        ++count;
        order += (order.empty() ? "" : " ") + p.clip;
        if (noRepeat && noRepeat->asBool() && p.clip == previous)
            return ctx.Fail("clip " + p.clip + " played twice in a row: " + order);
        previous = p.clip;
    }
    if (count < atLeast)
        return ctx.Fail("expected at least " + std::to_string(atLeast) + " plays of " + clips.ToString() +
                        ", found " + std::to_string(count));
    ctx.Pass(std::to_string(count) + " plays: " + order);
});

}  // namespace
}  // namespace playtest
