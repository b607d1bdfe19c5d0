// expect: {object: PATH, rotation: [x, y, z], within: DEGREES} and the same with localRotation:
// the object's rotation, world or local, given in Euler degrees, is within `within` degrees
// (0.05 unless told) of the one expected, however the angles are written.
#include "app/playtest/PlaytestStep.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace playtest {
namespace {

void ExpectRotation(StepContext& ctx, const char* key, bool local) {
    const engine::Value& want = ctx.Require(ctx.arg, key);
    std::string err = engine::detail::CheckNumbers<3>(want);
    if (!err.empty()) throw engine::DataError(want, err);
    double tolerance = 0.05;
    if (const engine::Value* w = ctx.arg.Get("within")) {
        if (!w->isNumber()) throw engine::DataError(*w, "within must be a number of degrees");
        tolerance = w->asNumber();
    }
    const engine::Value& path = ctx.Require(ctx.arg, "object");
    engine::SceneObject* o = ctx.FindObject(path);
    const std::string label = path.asString() + " " + key;
    if (!o) return ctx.Fail(label + ": no such object");
    const engine::Quat expected =
        engine::math::Euler(engine::Vec3(want[0].asNumber(), want[1].asNumber(), want[2].asNumber()));
    const engine::Quat got = local ? o->transform().localRotation() : o->transform().rotation();
    const float off = engine::math::Angle(got, expected);
    const std::string shown = engine::FieldTraits<engine::Quat>::ToValue(got).ToString();
    if (off <= tolerance)
        ctx.Pass(label + " = " + shown);
    else
        ctx.Fail(label + ": expected " + want.ToString() + ", got " + shown + " (" + std::to_string(off) +
                 " degrees off)");
}

const ExpectRegistrar rotationExpect("rotation",
                                     [](StepContext& ctx) { ExpectRotation(ctx, "rotation", false); });
const ExpectRegistrar localRotationExpect("localRotation", [](StepContext& ctx) {
    ExpectRotation(ctx, "localRotation", true);
});

}  // namespace
}  // namespace playtest
