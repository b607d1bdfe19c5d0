// `expect` and the engine-level expectations: field, active, activeInHierarchy, exists, tag,
// position, localPosition, scene, timeScale, log.
#include <cmath>

#include "app/playtest/PlaytestStep.h"
#include "app/playtest/Runner.h"
#include "app/playtest/StepTable.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace playtest {
namespace {

// Routes an `expect` map to a handler and defines the handlers for engine state: fields, object
// flags, positions, scene, time scale and log. The expect step picks the handler by key, and the
// handler reads its other arguments from the same ctx.arg. It then reports through Pass or Fail,
// while malformed arguments throw DataError. Numeric comparisons share Tolerance, which takes
// `within` or falls back to a default chosen by the caller. The log and exception handlers search
// from the runner's logStart and can also mark the lines they find as expected.
double Tolerance(const engine::Value& map, double fallback) {
    const engine::Value* w = map.Get("within");
    if (!w) return fallback;
    if (!w->isNumber()) throw engine::DataError(*w, "within must be a number");
    return w->asNumber();
}

const StepRegistrar expectStep("expect", [](StepContext& ctx) {
    if (!ctx.arg.isMap())
        throw engine::DataError(ctx.arg, "expect takes a map, e.g. {object: Door, active: true}");
    // Entries are tried in the map's own order, and a key for which FindExpect returns null is
    // passed over. In {object: Door, active: true} it is `active` that selects the handler.
    for (const auto& [key, v] : ctx.arg.entries()) {
        if (const StepFn* fn = StepTable::FindExpect(key)) {
            (*fn)(ctx);
            // One handler runs per `expect`, the first one found. A second claim about the same
            // object therefore belongs in an `expect` of its own.
            return;
        }
    }
    throw engine::DataError(ctx.arg, "expect: nothing to check in " + ctx.arg.ToString());
});

const ExpectRegistrar fieldExpect("field", [](StepContext& ctx) {
    const engine::Value& fieldName = ctx.Require(ctx.arg, "field");
    const engine::Value& want = ctx.Require(ctx.arg, "equals");
    // Building the label through Require makes a missing `object` or `component` throw here,
    // before the component is looked up.
    std::string label = ctx.Require(ctx.arg, "object").ToString() + " " +
                        ctx.Require(ctx.arg, "component").ToString() + "." + fieldName.ToString();
    std::string why;
    engine::Component* c = ctx.FindComponent(ctx.arg, why);
    if (!c) return ctx.Fail(label + ": " + why);
    const engine::FieldInfo* f = c->type().FindField(fieldName.asString());
    if (!f)
        throw engine::DataError(fieldName, c->type().name + " has no field \"" + fieldName.asString() + "\"");
    engine::Value got = f->get(*c);
    // Without `within`, a field may differ from the wanted value by the default of 1e-4.
    if (got.Equals(want, Tolerance(ctx.arg, 1e-4)))
        ctx.Pass(label + " = " + got.ToString());
    else
        ctx.Fail(label + ": expected " + want.ToString() + ", got " + got.ToString());
});

// Shared by the two activity expectations. The key names both the argument to read and the label,
// and the member pointer supplies the state to compare, so another bool getter of SceneObject can
// be checked by adding a registrar. A missing object fails even when the wanted value is false.
void ExpectFlag(StepContext& ctx, const char* key, bool (engine::SceneObject::*get)() const) {
    const engine::Value& want = ctx.Require(ctx.arg, key);
    if (!want.isBool()) throw engine::DataError(want, std::string(key) + " must be true or false");
    const engine::Value& path = ctx.Require(ctx.arg, "object");
    engine::SceneObject* o = ctx.FindObject(path);
    std::string label = path.asString() + " " + key;
    if (!o) return ctx.Fail(label + ": no such object");
    bool got = (o->*get)();
    if (got == want.asBool())
        ctx.Pass(label + " = " + (got ? "true" : "false"));
    else
        ctx.Fail(label + ": expected " + want.ToString() + ", got " + (got ? "true" : "false"));
}

const ExpectRegistrar activeExpect("active", [](StepContext& ctx) {
    ExpectFlag(ctx, "active", &engine::SceneObject::activeSelf);
});
const ExpectRegistrar activeInHierarchyExpect("activeInHierarchy", [](StepContext& ctx) {
    ExpectFlag(ctx, "activeInHierarchy", &engine::SceneObject::activeInHierarchy);
});

const ExpectRegistrar existsExpect("exists", [](StepContext& ctx) {
    const engine::Value& want = ctx.Require(ctx.arg, "exists");
    const engine::Value& path = ctx.Require(ctx.arg, "object");
    // A missing object is an answer here, not an error: `exists: false` passes when FindObject
    // returns null.
    bool got = ctx.FindObject(path) != nullptr;
    std::string label = path.asString() + " exists";
    if (got == want.asBool())
        ctx.Pass(label + " = " + (got ? "true" : "false"));
    else
        ctx.Fail(label + ": expected " + want.ToString());
});

const ExpectRegistrar tagExpect("tag", [](StepContext& ctx) {
    const engine::Value& want = ctx.Require(ctx.arg, "tag");
    const engine::Value& path = ctx.Require(ctx.arg, "object");
    engine::SceneObject* o = ctx.FindObject(path);
    if (!o) return ctx.Fail(path.asString() + " tag: no such object");
    // Tags must be equal as whole strings.
    if (o->tag() == want.asString())
        ctx.Pass(path.asString() + " tag = " + o->tag());
    else
        ctx.Fail(path.asString() + " tag: expected " + want.asString() + ", got " + o->tag());
});

// Handles both position expectations, with `local` choosing the space that is read. `within` has
// two forms: a list is tested axis by axis right here, and a number goes through Tolerance and
// Value::Equals.
void ExpectPosition(StepContext& ctx, const char* key, bool local) {
    const engine::Value& want = ctx.Require(ctx.arg, key);
    std::string err = engine::detail::CheckNumbers<3>(want);
    if (!err.empty()) throw engine::DataError(want, err);
    const engine::Value& path = ctx.Require(ctx.arg, "object");
    engine::SceneObject* o = ctx.FindObject(path);
    std::string label = path.asString() + " " + key;
    if (!o) return ctx.Fail(label + ": no such object");
    engine::Vec3 p = local ? o->transform().localPosition() : o->transform().position();
    engine::Value got = engine::FieldTraits<engine::Vec3>::ToValue(p);
    // `within: [x, y, z]` gives each axis its own tolerance ("anywhere on this floor").
    if (const engine::Value* box = ctx.arg.Get("within"); box && box->isList()) {
        if (std::string boxErr = engine::detail::CheckNumbers<3>(*box); !boxErr.empty())
            throw engine::DataError(*box, "within: " + boxErr);
        bool inside = true;
        // The limits are inclusive, and one axis outside its limit is enough to fail. Wanting y =
        // 1 with a y tolerance of 0.5 accepts 0.5 to 1.5. A NaN coordinate fails too, since its
        // comparison is false.
        for (int i = 0; i < 3; ++i)
            inside = inside && std::fabs(p[i] - want[static_cast<size_t>(i)].asNumber()) <=
                                   (*box)[static_cast<size_t>(i)].asNumber();
        if (inside)
            ctx.Pass(label + " = " + got.ToString() + " within " + box->ToString());
        else
            ctx.Fail(label + ": expected " + want.ToString() + " within " + box->ToString() + ", got " +
                     got.ToString());
        // The list form has to end here, because Tolerance below throws for a `within` that is not
        // a number.
        return;
    }
    double tol = Tolerance(ctx.arg, 1e-3);
    if (got.Equals(want, tol))
        ctx.Pass(label + " = " + got.ToString() + " within " + std::to_string(tol));
    else
        ctx.Fail(label + ": expected " + want.ToString() + " within " + std::to_string(tol) + ", got " +
                 got.ToString());
}

const ExpectRegistrar positionExpect("position",
                                     [](StepContext& ctx) { ExpectPosition(ctx, "position", false); });
const ExpectRegistrar localPositionExpect("localPosition", [](StepContext& ctx) {
    ExpectPosition(ctx, "localPosition", true);
});

const ExpectRegistrar sceneExpect("scene", [](StepContext& ctx) {
    const engine::Value& want = ctx.Require(ctx.arg, "scene");
    const std::string& got = ctx.engine().activeScene().name();
    if (got == want.asString())
        ctx.Pass("scene = " + got);
    else
        ctx.Fail("scene: expected " + want.asString() + ", got " + got);
});

const ExpectRegistrar timeScaleExpect("timeScale", [](StepContext& ctx) {
    const engine::Value& want = ctx.Require(ctx.arg, "timeScale");
    double got = engine::Time::timeScale();
    // The default tolerance of 1e-6 is tighter than for fields and positions, so a script checking
    // a scale reached by gradual change may need `within`.
    if (engine::Value::Float(got).Equals(want, Tolerance(ctx.arg, 1e-6)))
        ctx.Pass("time scale = " + std::to_string(got));
    else
        ctx.Fail("time scale: expected " + want.ToString() + ", got " + std::to_string(got));
});

// log: TEXT [level: error] [absent: true] [count: N] — over the lines written since the run began.
const ExpectRegistrar logExpect("log", [](StepContext& ctx) {
    const engine::Value& text = ctx.Require(ctx.arg, "log");
    if (!text.isString()) throw engine::DataError(text, "log takes the text to look for");
    engine::LogLevel level{};
    // Stays null unless `level` is given. The search and the label both depend on that to tell
    // whether a level was asked for.
    const engine::LogLevel* levelPtr = nullptr;
    if (const engine::Value* l = ctx.arg.Get("level")) {
        if (!l->isString() || !engine::ParseLogLevel(l->asString(), level))
            throw engine::DataError(*l, "unknown log level");
        levelPtr = &level;
    }
    long count = 0;
    const engine::Value* absent = ctx.arg.Get("absent");
    // Under `absent: true` a match contradicts the script, so such a line must not be marked as
    // expected.
    bool claims = !(absent && absent->asBool());
    // Find gives the index of a match, or a negative number when there are no more. Restarting one
    // past each match counts every line once: matches at 4 and 9 lead to searches from 5 and 10
    // and a count of 2.
    for (long i = engine::LogCapture::Find(text.asString(), levelPtr, ctx.runner.logStart()); i >= 0;
         i = engine::LogCapture::Find(text.asString(), levelPtr, static_cast<size_t>(i) + 1)) {
        ++count;
        // An error the script looks for is one it expected.
        if (claims) engine::LogCapture::MarkExpected(static_cast<size_t>(i));
    }
    std::string label = "log \"" + text.asString() + "\"" +
                        (levelPtr ? std::string(" at ") + engine::LogLevelName(level) : "");
    const engine::Value* times = ctx.arg.Get("count");
    // `absent: true` takes precedence, so a `count` beside it is not looked at.
    if (absent && absent->asBool()) {
        if (count == 0)
            ctx.Pass(label + " absent");
        else
            ctx.Fail(label + ": expected absent, found " + std::to_string(count));
    } else if (times) {
        if (count == times->asInt())
            ctx.Pass(label + " " + std::to_string(count) + " times");
        else
            ctx.Fail(label + ": expected " + times->ToString() + " times, found " + std::to_string(count));
    } else if (count > 0) {
        ctx.Pass(label);
    } else {
        ctx.Fail(label + ": not written");
    }
});

// exception: TEXT [count: N] — engine errors (a hook, sequence or delayed call that threw, a
// loader or engine fault) written since the run began whose text contains TEXT. Matching lines
// are expected: they no longer fail the run.
const ExpectRegistrar exceptionExpect("exception", [](StepContext& ctx) {
    const engine::Value& text = ctx.Require(ctx.arg, "exception");
    if (!text.isString()) throw engine::DataError(text, "exception takes the text to look for");
    // Counting and marking happen in this one call, before `count` is compared, so the matched
    // errors are already claimed even when the number turns out wrong.
    long count = engine::LogCapture::ExpectFailures(text.asString(), ctx.runner.logStart());
    std::string label = "error \"" + text.asString() + "\"";
    if (const engine::Value* times = ctx.arg.Get("count")) {
        if (!times->isInt()) throw engine::DataError(*times, "count must be an integer");
        // `count: 0` passes only when no error matched. Without `count`, one match is enough.
        if (count == times->asInt())
            ctx.Pass(label + " " + std::to_string(count) + " times");
        else
            ctx.Fail(label + ": expected " + times->ToString() + " times, found " + std::to_string(count));
    } else if (count > 0) {
        ctx.Pass(label);
    } else {
        ctx.Fail(label + ": not written");
    }
});

}  // namespace
}  // namespace playtest
