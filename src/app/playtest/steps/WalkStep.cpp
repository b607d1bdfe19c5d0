// walk: {to: [[x, z] | [x, y, z], ...], run: BOOL, within: M, timeout: S, guard: BOOL,
//        caught: BOOL, stick: PATH, lookArea: PATH}
// The player walks a route the way a person does: a finger on the stick pushed forward and
// another on the look area turning the view toward the next waypoint, frame by frame. Waypoints
// are reached within `within` metres across the floor (0.35 unless given); the heights, where
// given, only say which floor is meant. Sharp turns are made standing. The step fails, saying
// where the player stands, when the route is not walked within `timeout` game seconds (150), or
// when the player makes no headway for 4 s (walled in, or the way shut).
//
// While the enemy (the object tagged "Woman") chases, or comes within 7 m in plain view on her
// rounds, the walker does what a player with a torch does: it stops and turns the view on her face
// until she is stunned (or gone), then walks on. When she is stunned in its way it backs off along
// the way it came until she has gone back to her rounds or far off. That time is not counted as
// lost headway. `guard: false` walks on regardless (a careless player, for the runs that are
// lost); with `caught: true` being caught on the way ends the walk (passed) instead of failing it.
//
// watch: S, or watch: {clear: M, timeout: S} — stands instead of walking (see below).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/EnemyAI.h"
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
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"

namespace playtest {
namespace {

constexpr int STICK_FINGER = 21;
constexpr int LOOK_FINGER = 22;
constexpr float STANDING_TURN = 35.0f;  // degrees off the way: turn before walking on
constexpr float MAX_TURN = 12.0f;       // degrees of turn a frame, as a quick thumb gives
constexpr double NO_HEADWAY = 4.0;      // seconds
constexpr float FACE_HEIGHT = 0.55f;    // her face above her transform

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

constexpr float WATCH_DISTANCE = 7.0f;
constexpr float KEEP_AWAY = 5.0f;         // metres from a stunned enemy the walker will not close
constexpr double CLEAR_FOR = 2.0;         // seconds she must have stayed away
constexpr float RETREAT_NEAR = 8.0f;      // a stunned enemy this near and in the way: back off
constexpr float RETREAT_CLEAR = 12.0f;    // until she is this far
constexpr double RETREAT_LONGEST = 15.0;  // or this long has gone by

// Patrolling or waiting between points: not looking for anyone in particular.
bool OnHerRounds(EnemyState state) {
    return state == EnemyState::Patrol || state == EnemyState::Waiting;
}

// Whether the enemy is a danger to face now: chasing, or on her rounds near and in plain view.
bool Threatens(const EnemyAI& enemy, const engine::SceneObject& body, const engine::Camera* view) {
    if (enemy.current() == EnemyState::Chase) return true;
    // Searching after a stun she is left to search: facing her then would only hold the walker
    // where she looks for it.
    if (!OnHerRounds(enemy.current()) || !view) return false;
    const engine::Vec3 eye = view->transform().position();
    const engine::Vec3 face = enemy.transform().position() + engine::Vec3(0, FACE_HEIGHT, 0);
    const engine::Vec3 d = face - eye;
    const float distance = glm::length(d);
    if (distance > WATCH_DISTANCE || std::fabs(d.y) > 2.0f) return false;
    engine::PhysicsScene* physics = engine::PhysicsScene::Current();
    if (!physics) return false;
    engine::RaycastHit hit;
    const bool blocked = physics->Raycast(eye, d / distance, hit, distance - 0.5f, engine::LayerMask::Of(0),
                                          engine::QueryTriggerInteraction::Ignore, body.id());
    return !blocked;
}

struct WalkOptions {
    float within = 0.35f;      // metres from a waypoint that reach it
    double timeout = 150.0;    // game seconds for the route (or the clearing)
    bool run = false;          // the stick pushed far
    double hold = 0.0;         // with no route: seconds to stand
    float clear = 0.0f;        // with no route: stand until she keeps this far away
    bool guard = true;         // face her when she threatens
    bool mayBeCaught = false;  // being caught ends the walk, passed
};

// Walks `route` (or, with none, stands), facing the enemy whenever she threatens.
void Walk(StepContext& ctx, const std::vector<engine::Vec3>& route, const WalkOptions& o) {
    const engine::Value none;
    const engine::Value& options = ctx.arg.isMap() ? ctx.arg : none;

    engine::SceneObject* body = PlayerRig::Body();
    TouchScreenFPC* fpc = body ? body->GetComponent<TouchScreenFPC>() : nullptr;
    if (!fpc) return ctx.Fail("walk: no player body with its controller");
    const engine::Value* areaOption = options.Get("lookArea");
    const engine::Value lookPath =
        areaOption ? *areaOption : engine::Value::String("Canvas/Controls/LookArea");
    engine::SceneObject& area = ctx.ObjectAt(lookPath);
    auto* field = area.GetComponent<FixedTouchField>();
    if (!field || field->GetSpeed() <= 0 || fpc->m_MouseLook.XSensitivity <= 0)
        return ctx.Fail("walk: the look area or the controller does not turn the view");
    const float pixelsPerDegree = 1.0f / (field->GetSpeed() * fpc->m_MouseLook.XSensitivity);
    const float pitchPixelsPerDegree =
        1.0f / (field->GetSpeed() * std::max(fpc->m_MouseLook.YSensitivity, 0.01f));
    const engine::Camera* view = body->GetComponentInChildren<engine::Camera>();

    const engine::Value* stickOption = options.Get("stick");
    const engine::Value stickPath =
        stickOption ? *stickOption : engine::Value::String("Canvas/Controls/Joystick");
    const engine::Vec2 stickAt = PlaceOfObject(ctx, stickPath);
    const engine::Vec2 lookAt = PlaceOfObject(ctx, lookPath);
    const engine::gui::Rect* stickRect = ctx.ObjectAt(stickPath).GetComponent<engine::gui::Rect>();
    const float reach = stickRect ? stickRect->screenRect().size().y * 0.5f : 100.0f;
    const float push = reach * (o.run ? 0.95f : 0.5f);
    // Who she is does not change during a walk; the reference says whether she is still there.
    engine::SceneObject* woman = ctx.engine().FindWithTag(EnemyAI::ENEMY_TAG);
    const engine::Ref<EnemyAI> enemyRef = woman ? woman->GetComponent<EnemyAI>() : nullptr;

    // The thumbs come down first and nothing turns in that frame: a tap the step before (on the
    // interaction button) is taken by what the view pointed at when it was tapped.
    InjectPress(ctx, STICK_FINGER, stickAt);
    InjectPress(ctx, LOOK_FINGER, lookAt);
    ctx.RunFrames(1);
    engine::Vec2 look = lookAt;
    bool pushing = false;
    const double start = engine::Time::time();
    double lastHeadway = start;
    float best = 1e9f;
    size_t next = 0;
    std::string failure;
    double clearSince = start;
    std::vector<engine::Vec3> trail;
    trail.reserve(96);
    bool retreating = false;
    double retreatSince = start;
    size_t backStep = 0;
    const auto enemyFar = [&] {
        const EnemyAI* e = enemyRef.Get();
        return !e || glm::distance(e->transform().position(), body->transform().position()) >= o.clear;
    };
    bool caught = false;
    while (next < route.size() || engine::Time::time() - start < o.hold ||
           (o.clear > 0 && engine::Time::time() - clearSince < CLEAR_FOR)) {
        if (o.mayBeCaught && !body->activeInHierarchy()) {
            caught = true;
            break;
        }
        if (o.clear > 0 && !enemyFar()) clearSince = engine::Time::time();
        if (o.clear > 0 && engine::Time::time() - start > o.timeout) {
            failure = "watch: she never went away";
            break;
        }
        const engine::Vec3 p = body->transform().position();
        // Standing: the "waypoint" is a step ahead, where the view already looks.
        const engine::Vec3 goal = next < route.size() ? route[next] : p + body->transform().forward();
        const engine::Vec3 to = goal - p;
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        if (next < route.size() && flat < o.within) {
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
        if (next >= route.size()) lastHeadway = now;
        const auto where = [&] {
            char text[160];
            std::snprintf(text, sizeof text,
                          "at (%.2f, %.2f, %.2f), %.2f m short of waypoint %zu (%.2f, %.2f)", p.x, p.y, p.z,
                          flat, next + 1, goal.x, goal.z);
            return std::string(text);
        };
        if (now - start > o.timeout + o.hold) {
            failure = "walk: not there within the timeout: " + where();
            break;
        }
        if (now - lastHeadway > NO_HEADWAY) {
            failure = "walk: no headway for 4 s: " + where();
            break;
        }
        // Chased: face her and let the torch do its work.
        const EnemyAI* enemy = enemyRef.Get();
        const bool chased = o.guard && enemy && enemy->isActiveAndEnabled() && Threatens(*enemy, *body, view);
        // Stunned in the way: back off along the way come, out of her reach, until she has gone
        // back to her rounds or far away; with nowhere to go, keep the torch on her from here.
        bool blocked = false;
        const EnemyState state = enemy ? enemy->current() : EnemyState::Patrol;
        const engine::Vec3 e = enemy ? enemy->transform().position() : p;
        const float fromHere = glm::length(engine::Vec2(e.x - p.x, e.z - p.z));
        if (!retreating && (trail.empty() || glm::distance(trail.back(), p) > 0.5f)) {
            if (trail.size() == trail.capacity()) trail.erase(trail.begin());
            trail.push_back(p);
        }
        if (o.guard && enemy && !chased && state == EnemyState::Stunned && std::fabs(e.y - p.y) < 2.5f) {
            const float fromGoal = glm::length(engine::Vec2(e.x - goal.x, e.z - goal.z));
            if (fromHere < RETREAT_NEAR && fromGoal < fromHere + 1.0f && !retreating) {
                retreating = true;
                retreatSince = now;
            }
            blocked = !retreating && fromHere < KEEP_AWAY && fromGoal < fromHere;
        }
        if (retreating && (chased || OnHerRounds(state) || fromHere > RETREAT_CLEAR ||
                           now - retreatSince > RETREAT_LONGEST))
            retreating = chased;  // facing her now; the retreat ends when she is stunned again
        // Back along the trail, point by point, the way it came.
        engine::Vec3 retreatTo = p;
        if (retreating && !chased && !trail.empty()) {
            if (backStep >= trail.size()) backStep = trail.size() - 1;
            while (backStep > 0 &&
                   glm::length(engine::Vec2(trail[backStep].x - p.x, trail[backStep].z - p.z)) < 0.4f)
                --backStep;
            retreatTo = trail[backStep];
            lastHeadway = now;
        } else {
            backStep = trail.size();
        }
        engine::Vec3 aimAt = retreating && !chased ? retreatTo + engine::Vec3(0, 0.7f, 0) : goal;
        if (chased || blocked) {
            aimAt = e + engine::Vec3(0, FACE_HEIGHT, 0);
            lastHeadway = now;
        }
        const engine::Vec3 toAim = aimAt - p;
        const float want = std::atan2(toAim.x, toAim.z) * engine::math::RAD2DEG;
        const float err = engine::math::DeltaAngle(body->transform().eulerAngles().y, want);
        const float turn = engine::math::Clamp(err, -MAX_TURN, MAX_TURN);
        float tilt = 0.0f;
        if (view) {
            // Level while walking; at her face while facing her.
            const engine::Vec3 eye = view->transform().position();
            const engine::Vec3 d = aimAt - eye;
            const float wantPitch =
                chased || blocked ? -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::math::RAD2DEG
                                  : 0.0f;
            const float pitch = engine::math::DeltaAngle(0.0f, view->transform().localEulerAngles().x);
            tilt = engine::math::Clamp(wantPitch - pitch, -MAX_TURN, MAX_TURN);
        }
        // The look finger moves as far as this frame's turn asks; back to the middle of the area
        // when it strays too far from it (lifted and put down again, as a thumb does).
        if (std::fabs(look.x - lookAt.x) > 250.0f || std::fabs(look.y - lookAt.y) > 200.0f) {
            InjectRelease(ctx, LOOK_FINGER, look);
            ctx.RunFrames(1);
            look = lookAt;
            InjectPress(ctx, LOOK_FINGER, look);
        }
        if (std::fabs(turn) > 0.2f || std::fabs(tilt) > 0.2f) {
            look.x += turn * pixelsPerDegree;
            look.y -= tilt * pitchPixelsPerDegree;
            InjectMove(ctx, LOOK_FINGER, look);
        }
        const bool retreatOn = retreating && !chased && glm::distance(retreatTo, p) > 0.5f;
        const bool walkOn = !chased && !blocked && (retreatOn || (!retreating && next < route.size())) &&
                            std::fabs(err) < STANDING_TURN;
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
    if (caught)
        std::snprintf(done, sizeof done, "caught on the way, %.1f s in", engine::Time::time() - start);
    else if (route.empty())
        std::snprintf(done, sizeof done, "stood watch for %.1f s", engine::Time::time() - start);
    else
        std::snprintf(done, sizeof done, "walked %zu waypoints in %.1f s", route.size(),
                      engine::Time::time() - start);
    ctx.Pass(done);
}

const StepRegistrar walkStep("walk", [](StepContext& ctx) {
    if (!ctx.arg.isMap()) throw engine::DataError(ctx.arg, "walk takes {to: [[x, z], ...]}");
    const auto flag = [&](const char* key, bool fallback) {
        const engine::Value* v = ctx.arg.Get(key);
        return v && v->isBool() ? v->asBool() : fallback;
    };
    WalkOptions o;
    o.within = Number(ctx.arg, "within", o.within);
    o.timeout = Number(ctx.arg, "timeout", static_cast<float>(o.timeout));
    o.run = flag("run", false);
    o.guard = flag("guard", true);
    o.mayBeCaught = flag("caught", false);
    Walk(ctx, WaypointsOf(ctx.Require(ctx.arg, "to")), o);
});

// watch: S — stands where the player is for S game seconds, facing the enemy if she comes (as a
// walk does); for the waits of a route (a key turning, a bar sliding) with the enemy about.
// watch: {clear: M, timeout: S} — stands until she has kept at least M metres away for 2 s, as a
// player listens for her steps to fade before taking the stairs; fails after S seconds (90).
const StepRegistrar watchStep("watch", [](StepContext& ctx) {
    WalkOptions o;
    if (ctx.arg.isMap()) {
        o.clear = Number(ctx.arg, "clear", 12.0f);
        o.timeout = Number(ctx.arg, "timeout", 90.0f);
    } else if (ctx.arg.isNumber() && ctx.arg.asNumber() > 0) {
        o.timeout = 0.0;
        o.hold = ctx.arg.asNumber();
    } else {
        throw engine::DataError(ctx.arg, "watch takes a number of seconds, or {clear: M, timeout: S}");
    }
    Walk(ctx, {}, o);
});

}  // namespace
}  // namespace playtest
