// teleport: {object: PATH, position: [x, y, z], rotation: [x, y, z]?} — puts the object there at
// once, in world space (rotation in Euler degrees); no frame runs. Bodies and movers follow.
#include "app/playtest/PlaytestStep.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace playtest {
namespace {

engine::Vec3 Vector(const engine::Value& v) {
    std::string err = engine::detail::CheckNumbers<3>(v);
    if (!err.empty()) throw engine::DataError(v, err);
    return engine::Vec3(v[0].asNumber(), v[1].asNumber(), v[2].asNumber());
}

const StepRegistrar teleportStep("teleport", [](StepContext& ctx) {
    if (!ctx.arg.isMap()) throw engine::DataError(ctx.arg, "teleport takes {object, position, rotation}");
    engine::SceneObject& o = ctx.ObjectAt(ctx.Require(ctx.arg, "object"));
    o.transform().SetPosition(Vector(ctx.Require(ctx.arg, "position")));
    if (const engine::Value* r = ctx.arg.Get("rotation"))
        o.transform().SetRotation(engine::math::Euler(Vector(*r)));
});

}  // namespace
}  // namespace playtest
