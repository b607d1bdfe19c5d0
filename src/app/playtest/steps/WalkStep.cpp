// walk: {to: [[x, z] | [x, y, z], ...], run: BOOL, within: M, timeout: S, stick: PATH, lookArea: PATH}
// — the player walks a route the way a person does: a finger on the stick pushed forward and
// another on the look area turning the view toward the next waypoint, frame by frame. Waypoints
// are reached within `within` metres across the floor (0.35 unless given); the heights, where
// given, only say which floor is meant. Sharp turns are made standing. The step fails, saying
// where the player stands, when the route is not walked within `timeout` game seconds (60), or
// when the player makes no headway for 4 s (walled in, or the way shut).
#include <cmath>
#include <string>
#include <vector>

#include "app/playtest/PlaytestStep.h"
#include "app/playtest/StepTable.h"
#include "app/playtest/steps/PointerInjection.h"
#include "controls/FixedTouchField.h"
#include "controls/PlayerRig.h"
#include "controls/TouchScreenFPC.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gui/Rect.h"

namespace playtest {
namespace {

constexpr int STICK_FINGER = 21;
constexpr int LOOK_FINGER = 22;
constexpr float STANDING_TURN = 35.0f;  // degrees off the way: turn before walking on
constexpr float MAX_TURN = 12.0f;       // degrees of turn a frame, as a quick thumb gives
constexpr double NO_HEADWAY = 4.0;      // seconds

std::vector<engine::Vec3> WaypointsOf(const engine::Value& to) {
    if (!to.isList() || to.size() == 0)
        throw engine::DataError(to, "walk: `to` is a list of waypoints, [x, z] or [x, y, z] each");
    std::vector<engine::Vec3> out;
    for (size_t i = 0; i < to.size(); ++i) {
        const engine::Value& p = to[i];
        if (p.isList() && p.size() == 2) {
            const engine::Vec2 v = VectorOf(p, "waypoint");
            out.emplace_back(v.x, 0.0f, v.y);
        } else {
            if (std::string err = engine::detail::CheckNumbers<3>(p); !err.empty())
                throw engine::DataError(p, "waypoint: " + err);
            out.emplace_back(p[0].asNumber(), p[1].asNumber(), p[2].asNumber());
        }
    }
    return out;
}

float Number(const engine::Value& map, const char* key, float fallback) {
    const engine::Value* v = map.Get(key);
    if (!v) return fallback;
    if (!v->isNumber() || !(v->asNumber() > 0))
        throw engine::DataError(*v, std::string("walk: ") + key + " is a positive number");
    return static_cast<float>(v->asNumber());
}

engine::Vec2 CentreOf(StepContext& ctx, const engine::Value* path, const char* fallback) {
    engine::Value at = engine::Value::Map();
    at.Set("object", path ? *path : engine::Value::String(fallback));
    engine::Vec2 out;
    PlaceOf(ctx, at, out);
    return out;
}

const StepRegistrar walkStep("walk", [](StepContext& ctx) {
    if (!ctx.arg.isMap()) throw engine::DataError(ctx.arg, "walk takes {to: [[x, z], ...]}");
    const std::vector<engine::Vec3> route = WaypointsOf(ctx.Require(ctx.arg, "to"));
    const float within = Number(ctx.arg, "within", 0.35f);
    const double timeout = Number(ctx.arg, "timeout", 60.0f);
    const engine::Value* runValue = ctx.arg.Get("run");
    const bool run = runValue && runValue->isBool() && runValue->asBool();

    engine::SceneObject* body = PlayerRig::Body();
    TouchScreenFPC* fpc = body ? body->GetComponent<TouchScreenFPC>() : nullptr;
    if (!fpc) return ctx.Fail("walk: no player body with its controller");
    const engine::Value* areaPath = ctx.arg.Get("lookArea");
    engine::SceneObject& area =
        ctx.ObjectAt(areaPath ? *areaPath : engine::Value::String("Canvas/Controls/LookArea"));
    auto* field = area.GetComponent<FixedTouchField>();
    if (!field || field->GetSpeed() <= 0 || fpc->m_MouseLook.XSensitivity <= 0)
        return ctx.Fail("walk: the look area or the controller does not turn the view");
    const float pixelsPerDegree = 1.0f / (field->GetSpeed() * fpc->m_MouseLook.XSensitivity);

    const engine::Vec2 stickAt = CentreOf(ctx, ctx.arg.Get("stick"), "Canvas/Controls/Joystick");
    const engine::Vec2 lookAt = CentreOf(ctx, areaPath, "Canvas/Controls/LookArea");
    const engine::gui::Rect* stickRect =
        ctx.ObjectAt(ctx.arg.Get("stick") ? *ctx.arg.Get("stick")
                                          : engine::Value::String("Canvas/Controls/Joystick"))
            .GetComponent<engine::gui::Rect>();
    const float reach = stickRect ? stickRect->screenRect().size().y * 0.5f : 100.0f;
    const float push = reach * (run ? 0.95f : 0.5f);

    InjectPress(ctx, STICK_FINGER, stickAt);
    InjectPress(ctx, LOOK_FINGER, lookAt);
    engine::Vec2 look = lookAt;
    bool pushing = false;
    const double start = engine::Time::time();
    double lastHeadway = start;
    float best = 1e9f;
    size_t next = 0;
    std::string failure;
    while (next < route.size()) {
        const engine::Vec3 p = body->transform().position();
        const engine::Vec3 to = route[next] - p;
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        if (flat < within) {
            ++next;
            best = 1e9f;
            lastHeadway = engine::Time::time();
            continue;
        }
        if (flat < best - 0.05f) {
            best = flat;
            lastHeadway = engine::Time::time();
        }
        const double now = engine::Time::time();
        char where[160];
        std::snprintf(where, sizeof where, "at (%.2f, %.2f, %.2f), %.2f m short of waypoint %zu (%.2f, %.2f)",
                      p.x, p.y, p.z, flat, next + 1, route[next].x, route[next].z);
        if (now - start > timeout) {
            failure = std::string("walk: not there within the timeout: ") + where;
            break;
        }
        if (now - lastHeadway > NO_HEADWAY) {
            failure = std::string("walk: no headway for 4 s: ") + where;
            break;
        }
        const float want = std::atan2(to.x, to.z) * engine::math::RAD2DEG;
        const float err = engine::math::DeltaAngle(body->transform().eulerAngles().y, want);
        const float turn = engine::math::Clamp(err, -MAX_TURN, MAX_TURN);
        // The look finger moves as far as this frame's turn asks; back to the middle of the area
        // when it strays too far from it (lifted and put down again, as a thumb does).
        if (std::fabs(look.x - lookAt.x) > 250.0f) {
            InjectRelease(ctx, LOOK_FINGER, look);
            ctx.RunFrames(1);
            look = lookAt;
            InjectPress(ctx, LOOK_FINGER, look);
        }
        if (std::fabs(turn) > 0.2f) {
            look.x += turn * pixelsPerDegree;
            InjectMove(ctx, LOOK_FINGER, look);
        }
        const bool walkOn = std::fabs(err) < STANDING_TURN;
        if (walkOn != pushing) {
            pushing = walkOn;
            InjectMove(ctx, STICK_FINGER, walkOn ? stickAt + engine::Vec2(0, push) : stickAt);
        }
        ctx.RunFrames(1);
    }
    InjectRelease(ctx, STICK_FINGER, stickAt);
    InjectRelease(ctx, LOOK_FINGER, look);
    ctx.RunFrames(1);
    if (!failure.empty()) return ctx.Fail(failure);
    char done[96];
    std::snprintf(done, sizeof done, "walked %zu waypoints in %.1f s", route.size(),
                  engine::Time::time() - start);
    ctx.Pass(done);
});

}  // namespace
}  // namespace playtest
