// expect: {object: PATH, animatorParam: NAME, equals: BOOL | NUMBER} — a parameter of the
// object's Animator, as the game last set it.
#include "app/playtest/PlaytestStep.h"
#include "app/playtest/StepTable.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace playtest {
namespace {

// Reads one Animator parameter at the moment the expectation runs and compares it with the wanted
// value. Missing or mistyped arguments throw DataError, while an object that isn't found, or has
// no Animator, fails the expectation instead.
const ExpectRegistrar animatorParamExpect("animatorParam", [](StepContext& ctx) {
    const engine::Value& name = ctx.Require(ctx.arg, "animatorParam");
    const engine::Value& want = ctx.Require(ctx.arg, "equals");
    if (!name.isString()) throw engine::DataError(name, "animatorParam takes a parameter's name");
    if (!want.isBool() && !want.isNumber())
        throw engine::DataError(want, "equals takes true, false or a number");
    const engine::Value& path = ctx.Require(ctx.arg, "object");
    const std::string label = path.ToString() + " animator " + name.asString();
    engine::SceneObject* o = ctx.FindObject(path);
    engine::Animator* animator = o ? o->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return ctx.Fail(label + ": no Animator there");
    // The type of `equals` picks the getter: `equals: true` reads GetBool, while `equals: 1` reads
    // GetFloat and compares as a number.
    engine::Value got = want.isBool() ? engine::Value::Bool(animator->GetBool(name.asString()))
                                      : engine::Value::Float(animator->GetFloat(name.asString()));
    // The 1e-4 tolerance means a number need not match to the last bit.
    if (got.Equals(want, 1e-4))
        ctx.Pass(label + " = " + got.ToString());
    else
        ctx.Fail(label + ": expected " + want.ToString() + ", got " + got.ToString());
});

}  // namespace
}  // namespace playtest
