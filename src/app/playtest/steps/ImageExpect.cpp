// expect: {image: PATH, sprite: NAME | null, enabled: BOOL, fill: AMOUNT, within: TOL} — any of
// sprite, enabled and fill, each checked, on the image on that object.
#include <cmath>

#include "app/playtest/PlaytestStep.h"
#include "engine/gui/Image.h"

namespace playtest {
namespace {

// Each of the three keys that is present gets its own pass or failure, so one step can report up
// to three results and a mismatch in one doesn't stop the others. A missing object or image counts
// as a failed check.
const ExpectRegistrar imageExpect("image", [](StepContext& ctx) {
    const engine::Value& path = ctx.Require(ctx.arg, "image");
    std::string label = "image " + path.ToString();
    engine::SceneObject* o = ctx.FindObject(path);
    if (!o) return ctx.Fail(label + ": no such object");
    auto* img = o->GetComponent<engine::gui::Image>();
    if (!img) return ctx.Fail(label + ": the object has no image");
    bool checked = false;
    // A null sprite is compared as an empty name, so it passes when the image's sprite has no
    // name.
    if (const engine::Value* want = ctx.arg.Get("sprite")) {
        checked = true;
        std::string w = want->isNull() ? "" : want->asString();
        const std::string& got = img->sprite.name;
        if (got == w)
            ctx.Pass(label + " sprite = \"" + got + "\"");
        else
            ctx.Fail(label + " sprite: expected \"" + w + "\", got \"" + got + "\"");
    }
    if (const engine::Value* want = ctx.arg.Get("enabled")) {
        checked = true;
        if (!want->isBool()) throw engine::DataError(*want, "enabled must be true or false");
        if (img->enabled() == want->asBool())
            ctx.Pass(label + " enabled = " + want->ToString());
        else
            ctx.Fail(label + " enabled: expected " + want->ToString());
    }
    if (const engine::Value* want = ctx.arg.Get("fill")) {
        checked = true;
        if (!want->isNumber()) throw engine::DataError(*want, "fill must be a number");
        // The default tolerance absorbs float rounding: a fill of 0.3 held as a float is about
        // 0.00000001 away from the double 0.3, so an exact comparison would fail.
        double tol = 1e-4;
        if (const engine::Value* w = ctx.arg.Get("within")) tol = w->asNumber();
        float got = img->fillAmount();
        if (std::fabs(got - want->asNumber()) <= tol)
            ctx.Pass(label + " fill = " + std::to_string(got));
        else
            ctx.Fail(label + " fill: expected " + want->ToString() + ", got " + std::to_string(got));
    }
    // Without this, a step whose only key was misspelled would end with neither a pass nor a
    // failure.
    if (!checked) throw engine::DataError(ctx.arg, "image expectation needs sprite, enabled or fill");
});

}  // namespace
}  // namespace playtest
