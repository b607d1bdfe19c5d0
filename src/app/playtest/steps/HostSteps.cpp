// The host activity in playtests:
//   host: {backend: simulator | off, rewardDelay: S, rewardOutcome: TEXT, enableAD: BOOL,
//          frontObject: NAME}                      — installs a back end
//   hostCallback: {object: NAME, call: OP, arg: TEXT?} — the host calls the game (delivered at
//                                                        the start of the next frame)
//   option: {name: NAME, value: TEXT}               — a launch option (store: oppo, editor: true)
//   expect: {hostCall: METHOD, arg: TEXT?, count: N? | absent: true}
//   expect: {analytics: NAME, fields: {KEY: VALUE...}?, count: N?}
//   expect: {openedAddress: TEXT}
//   expect: {quitRequested: BOOL}
#include <string>

#include "app/playtest/PlaytestStep.h"
#include "app/playtest/StepTable.h"
#include "platform/LaunchOptions.h"
#include "platform/OsServices.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/host/HostMessageQueue.h"
#include "platform/host/HostSetup.h"

namespace playtest {
namespace {

// Lets a script play the part of the host around the game and check what the game asked of it.
// Steps push a back end, callbacks and launch options into the platform layer, and expectations
// read back host calls, analytics events, opened addresses and the quit flag. No state is kept
// here: each handler goes to the platform's own records when it runs. Expectations over lists
// count their matches and leave the verdict to Counted. Text reads the textual arguments and
// accepts numbers too, so a script can write them unquoted.
std::string Text(const engine::Value& v, const char* what) {
    if (!v.isString() && !v.isNumber()) throw engine::DataError(v, std::string(what) + " takes a text");
    return v.asString();
}

const StepRegistrar hostStep("host", [](StepContext& ctx) {
    if (!ctx.arg.isMap()) throw engine::DataError(ctx.arg, "host takes {backend: simulator | off, ...}");
    // Keys the script leaves out keep the defaults of Settings. All of them are read before
    // InstallHost, which receives the finished settings.
    platform::SimulatedHost::Settings settings;
    if (const engine::Value* v = ctx.arg.Get("rewardDelay")) {
        if (!v->isNumber() || v->asNumber() < 0) throw engine::DataError(*v, "rewardDelay takes seconds");
        settings.rewardDelay = v->asNumber();
    }
    if (const engine::Value* v = ctx.arg.Get("rewardOutcome"))
        settings.rewardOutcome = Text(*v, "rewardOutcome");
    if (const engine::Value* v = ctx.arg.Get("frontObject")) settings.frontObject = Text(*v, "frontObject");
    if (const engine::Value* v = ctx.arg.Get("enableAD")) settings.enableAD = v->asBool();
    if (const engine::Value* v = ctx.arg.Get("showAdverts")) settings.showAdverts = v->asBool();
    const engine::Value& backend = ctx.Require(ctx.arg, "backend");
    try {
        platform::InstallHost(Text(backend, "backend"), settings);
    } catch (const std::invalid_argument& e) {
        // Rethrown as a DataError so the message is tied to the `backend` value in the script.
        throw engine::DataError(backend, e.what());
    }
});

const StepRegistrar hostCallbackStep("hostCallback", [](StepContext& ctx) {
    if (!ctx.arg.isMap()) throw engine::DataError(ctx.arg, "hostCallback takes {object, call, arg?}");
    const std::string object = Text(ctx.Require(ctx.arg, "object"), "object");
    const std::string call = Text(ctx.Require(ctx.arg, "call"), "call");
    const engine::Value* arg = ctx.arg.Get("arg");
    // Post is called without a third argument when `arg` is missing, so that case is not turned
    // into an empty text.
    const bool posted = arg ? platform::HostMessageQueue::Instance().Post(object, call, Text(*arg, "arg"))
                            : platform::HostMessageQueue::Instance().Post(object, call);
    // A refused post fails the step and does not throw, since the script itself was well formed.
    if (!posted) ctx.Fail("hostCallback " + object + "." + call + ": the queue refused it");
});

const StepRegistrar optionStep("option", [](StepContext& ctx) {
    const engine::Value& name = ctx.Require(ctx.arg, "name");
    const engine::Value& value = ctx.Require(ctx.arg, "value");
    try {
        // Text rejects booleans, so they are spelled out first: `value: true` is passed on as the
        // text "true".
        platform::ApplyLaunchOption(
            Text(name, "name"), value.isBool() ? (value.asBool() ? "true" : "false") : Text(value, "value"));
    } catch (const std::invalid_argument& e) {
        throw engine::DataError(ctx.arg, e.what());
    }
});

// Turns a number of matches into one verdict, trying `absent`, then `count`, then "at least one".
// With two matches, `count: 2` passes, `count: 3` and `absent: true` fail, and giving neither
// passes. It reads both keys from ctx.arg, so a handler that calls it supports them without code
// of its own.
void Counted(StepContext& ctx, const std::string& label, long count) {
    if (const engine::Value* absent = ctx.arg.Get("absent"); absent && absent->asBool()) {
        if (count == 0) return ctx.Pass(label + " absent");
        return ctx.Fail(label + ": expected none, found " + std::to_string(count));
    }
    if (const engine::Value* want = ctx.arg.Get("count")) {
        if (count == want->asInt()) return ctx.Pass(label + " " + std::to_string(count) + " times");
        return ctx.Fail(label + ": expected " + want->ToString() + " times, found " + std::to_string(count));
    }
    if (count > 0) return ctx.Pass(label + " " + std::to_string(count) + " times");
    ctx.Fail(label + ": never");
}

const ExpectRegistrar hostCallExpect("hostCall", [](StepContext& ctx) {
    const std::string method = Text(ctx.Require(ctx.arg, "hostCall"), "hostCall");
    const engine::Value* arg = ctx.arg.Get("arg");
    const std::string want = arg ? Text(*arg, "arg") : std::string();
    long count = 0;
    // Without `arg`, every call of the method counts. With `arg`, a call made without an argument
    // never matches, not even when the wanted text is empty.
    for (const platform::HostBridge::Made& m : platform::HostBridge::Calls())
        if (m.method == method && (!arg || (m.hasArgument && m.argument == want))) ++count;
    Counted(ctx, "host call " + method + (arg ? "(" + want + ")" : ""), count);
});

const ExpectRegistrar analyticsExpect("analytics", [](StepContext& ctx) {
    const std::string name = Text(ctx.Require(ctx.arg, "analytics"), "analytics");
    const engine::Value* fields = ctx.arg.Get("fields");
    if (fields && !fields->isMap()) throw engine::DataError(*fields, "fields takes {KEY: VALUE, ...}");
    long count = 0;
    for (const platform::StoredAnalyticsEvent& e : platform::AnalyticsOutbox::Instance().Pending(10000)) {
        if (e.event.name != name) continue;
        // Each requested field must be found in the event, while extra fields of the event are
        // ignored. Asking for {level: 3, mode: easy} skips an event that carries only level 3.
        // With `fields` missing or empty this stays true, and the name alone decides.
        bool all = true;
        if (fields)
            for (const auto& [key, value] : fields->entries()) {
                bool found = false;
                for (const auto& [k, v] : e.event.fields)
                    found = found || (k == key && v == value.asString());
                all = all && found;
            }
        if (all) ++count;
    }
    Counted(ctx, "analytics event " + name, count);
});

const ExpectRegistrar openedAddressExpect("openedAddress", [](StepContext& ctx) {
    const std::string want = Text(ctx.Require(ctx.arg, "openedAddress"), "openedAddress");
    long count = 0;
    // The whole address has to be equal; a matching prefix is not counted.
    for (const std::string& a : platform::OsServices::OpenedAddresses()) count += a == want ? 1 : 0;
    Counted(ctx, "opened " + want, count);
});

const ExpectRegistrar quitExpect("quitRequested", [](StepContext& ctx) {
    const engine::Value& want = ctx.Require(ctx.arg, "quitRequested");
    if (!want.isBool()) throw engine::DataError(want, "quitRequested must be true or false");
    const bool got = platform::OsServices::quitRequested();
    // The flag is read once, at this point of the script, so `quitRequested: false` says nothing
    // about later frames.
    if (got == want.asBool()) return ctx.Pass(std::string("quit requested = ") + (got ? "true" : "false"));
    ctx.Fail(std::string("quit requested: expected ") + want.ToString());
});

}  // namespace
}  // namespace playtest
