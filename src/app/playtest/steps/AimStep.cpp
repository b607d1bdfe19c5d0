// aim: {object: PATH | point: [x, y, z], lookArea: PATH?, pointer: ID?} — turns the player's view
// to look at the object's position (or the point) the way a player does: one drag across the
// look area (Canvas/Controls/LookArea unless named) by as many pixels as the controller's
// sensitivity and the area's speed ask for, then a frame to settle. The turn is worked out from
// where the view looks now; the vertical clamp and smoothing apply as they would to a finger.
#include <cmath>

#include "app/playtest/PlaytestStep.h"
#include "app/playtest/StepTable.h"
#include "app/playtest/steps/PointerInjection.h"
#include "controls/FixedTouchField.h"
#include "controls/PlayerRig.h"
#include "controls/TouchScreenFPC.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace playtest {
namespace {

float SignedDegrees(float degrees) {
    return engine::math::DeltaAngle(0.0f, degrees);
}

const StepRegistrar aimStep("aim", [](StepContext& ctx) {
    if (!ctx.arg.isMap()) throw engine::DataError(ctx.arg, "aim takes {object: PATH} or {point: [x, y, z]}");
    engine::Vec3 target{0};
    if (const engine::Value* point = ctx.arg.Get("point")) {
        if (std::string err = engine::detail::CheckNumbers<3>(*point); !err.empty())
            throw engine::DataError(*point, err);
        target = engine::Vec3((*point)[0].asNumber(), (*point)[1].asNumber(), (*point)[2].asNumber());
    } else {
        target = ctx.ObjectAt(ctx.Require(ctx.arg, "object")).transform().position();
    }
    engine::SceneObject* body = PlayerRig::Body();
    TouchScreenFPC* fpc = body ? body->GetComponent<TouchScreenFPC>() : nullptr;
    engine::Camera* view = body ? body->GetComponentInChildren<engine::Camera>() : nullptr;
    if (!fpc || !view) return ctx.Fail("aim: no player body with its controller and view");
    const engine::Value* areaPath = ctx.arg.Get("lookArea");
    engine::Value defaultArea = engine::Value::String("Canvas/Controls/LookArea");
    const engine::Value& areaValue = areaPath ? *areaPath : defaultArea;
    engine::SceneObject& area = ctx.ObjectAt(areaValue);
    auto* field = area.GetComponent<FixedTouchField>();
    if (!field) throw engine::DataError(areaValue, "aim: " + area.path() + " has no FixedTouchField");

    const engine::Vec3 eye = view->transform().position();
    const engine::Vec3 to = target - eye;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    const float wantYaw = std::atan2(to.x, to.z) * engine::math::RAD2DEG;
    const float wantPitch = -std::atan2(to.y, flat) * engine::math::RAD2DEG;  // negative looks up
    const float yaw = engine::math::DeltaAngle(body->transform().eulerAngles().y, wantYaw);
    const float pitch = wantPitch - SignedDegrees(view->transform().localEulerAngles().x);
    const TouchScreenMouseLook& look = fpc->m_MouseLook;
    const float speed = field->GetSpeed();
    if (speed <= 0 || look.XSensitivity <= 0 || look.YSensitivity <= 0)
        return ctx.Fail("aim: the look area or the controller does not turn the view");
    const engine::Vec2 by(yaw / (speed * look.XSensitivity), -pitch / (speed * look.YSensitivity));

    const engine::Value* id = ctx.arg.Get("pointer");
    const int pointer = id ? static_cast<int>(id->asInt()) : 9;
    const engine::Vec2 start = PlaceOfObject(ctx, areaValue);
    InjectPress(ctx, pointer, start);
    ctx.RunFrames(1);
    InjectMove(ctx, pointer, start + by);
    ctx.RunFrames(1);
    InjectRelease(ctx, pointer, start + by);
    ctx.RunFrames(1);
});

}  // namespace
}  // namespace playtest
