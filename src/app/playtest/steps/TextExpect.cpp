// expect: {text: PATH, equals: "..."} or {text: PATH, contains: "..."} — the first GUI text on
// the object or below it.
#include "app/playtest/PlaytestStep.h"
#include "engine/gui/Text.h"

namespace playtest {
namespace {

// A path that finds no object, or an object without a text, is reported as a failed expectation
// with its own reason, so the null checks must stay ahead of the reads of t.
const ExpectRegistrar textExpect("text", [](StepContext& ctx) {
    const engine::Value& path = ctx.Require(ctx.arg, "text");
    std::string label = "text of " + path.ToString();
    engine::SceneObject* o = ctx.FindObject(path);
    if (!o) return ctx.Fail(label + ": no such object");
    auto* t = o->GetComponentInChildren<engine::gui::Text>(true);
    if (!t) return ctx.Fail(label + ": no text on it or below it");
    // Looked for before equals: when a step gives both, only contains decides.
    if (const engine::Value* part = ctx.arg.Get("contains")) {
        // The match is case-sensitive, and an empty part is found in any text.
        if (t->text.find(part->asString()) != std::string::npos)
            return ctx.Pass(label + " contains \"" + part->asString() + "\"");
        return ctx.Fail(label + ": \"" + t->text + "\" does not contain \"" + part->asString() + "\"");
    }
    const engine::Value& want = ctx.Require(ctx.arg, "equals");
    // An unquoted value is compared by its printed form, since the text on screen is a string.
    std::string w = want.isString() ? want.asString() : want.ToString();
    if (t->text == w)
        ctx.Pass(label + " = \"" + t->text + "\"");
    else
        ctx.Fail(label + ": expected \"" + w + "\", got \"" + t->text + "\"");
});

}  // namespace
}  // namespace playtest
