// expect: {window: KEY, open: BOOL} — through the scene's window manager, as the game opens them.
#include "app/playtest/PlaytestStep.h"
#include "ui/WindowManager.h"

namespace playtest {
namespace {

const ExpectRegistrar windowExpect("window", [](StepContext& ctx) {
    const engine::Value& key = ctx.Require(ctx.arg, "window");
    const engine::Value& want = ctx.Require(ctx.arg, "open");
    // Both arguments are checked before the lookup, so a badly typed step raises a DataError
    // instead of counting as a failed expectation.
    if (!key.isString()) throw engine::DataError(key, "window takes a window key");
    if (!want.isBool()) throw engine::DataError(want, "open must be true or false");
    std::string label = "window " + key.asString();
    Window* w = nullptr;
    // Find hands back a reference and reports trouble by throwing; caught here, its message
    // becomes the reason of the failure.
    try {
        w = &WindowManager::Find(key.asString());
    } catch (const std::exception& e) {
        return ctx.Fail(label + ": " + e.what());
    }
    // On a mismatch the wanted state is the opposite of the actual one, so isOpen alone picks the
    // wording.
    if (w->isOpen() == want.asBool())
        ctx.Pass(label + (w->isOpen() ? " open" : " closed"));
    else
        ctx.Fail(label + (w->isOpen() ? ": open, expected closed" : ": closed, expected open"));
});

}  // namespace
}  // namespace playtest
