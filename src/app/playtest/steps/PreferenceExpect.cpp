// expect: {preference: KEY, equals: N} or {preference: KEY, exists: false}
#include "app/playtest/PlaytestStep.h"
#include "platform/PreferencesStore.h"

namespace playtest {
namespace {

// Works in one of two ways: `exists` tests only whether the key is set, otherwise `equals` is
// required and the stored integer is compared.
const ExpectRegistrar preferenceExpect("preference", [](StepContext& ctx) {
    const engine::Value& key = ctx.Require(ctx.arg, "preference");
    if (!key.isString()) throw engine::DataError(key, "preference takes a key");
    auto& store = platform::PreferencesStore::Instance();
    bool has = store.HasKey(key.asString());
    std::string label = "preference " + key.asString();
    // When `exists` is given it settles the step, and an `equals` beside it is not read.
    if (const engine::Value* exists = ctx.arg.Get("exists")) {
        if (has == exists->asBool())
            ctx.Pass(label + (has ? " exists" : " absent"));
        else
            ctx.Fail(label + (has ? ": expected absent" : ": expected to exist"));
        return;
    }
    const engine::Value& want = ctx.Require(ctx.arg, "equals");
    if (!want.isInt()) throw engine::DataError(want, "preferences hold integers");
    // Must come before the read: GetInt is given 0 as its fallback, so `equals: 0` could otherwise
    // pass for a key that was not set.
    if (!has) return ctx.Fail(label + ": not set");
    int got = store.GetInt(key.asString(), 0);
    if (got == want.asInt())
        ctx.Pass(label + " = " + std::to_string(got));
    else
        ctx.Fail(label + ": expected " + want.ToString() + ", got " + std::to_string(got));
});

}  // namespace
}  // namespace playtest
