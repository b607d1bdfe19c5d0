#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

struct CharacterMover::Sweep : PhysicsScene::SweepHit {};

// One attempt at a move: where the capsule's centre has got to and what it touched.
struct CharacterMover::Pass {
    PhysicsScene* scene;
    Vec3 centre;
    Vec3 atContact{0};  // the centre when the capsule met what it touched last
    CollisionFlags flags = CollisionFlags::None;
    bool steepLanding = false;
    // How far a step attempt has lifted the capsule: what it touches on the way is judged from
    // where the capsule stands, so the top edge of something too tall to climb is a side.
    float lift = 0;
    struct Touch {
        Collider* collider;
        Vec3 point, normal, direction;
        float moved;
    };
    std::array<Touch, 8> touches{};
    int count = 0;
};

namespace {

void CheckPositive(float v, const char* what) {
    if (!(v > 0) || !std::isfinite(v))
        throw std::invalid_argument(fmt::format("a character mover needs a positive {}, not {}", what, v));
}

}  // namespace

void CharacterMover::Reflect(TypeBuilder<CharacterMover>& t) {
    t.Property("height", &CharacterMover::height, &CharacterMover::SetHeight).Unit("m");
    t.Property("radius", &CharacterMover::radius, &CharacterMover::SetRadius).Unit("m");
    t.Field("skinWidth", &CharacterMover::skinWidth).Min(0).Unit("m");
    t.Field("stepOffset", &CharacterMover::stepOffset).Min(0).Unit("m");
    t.Field("minMoveDistance", &CharacterMover::minMoveDistance).Min(0).Unit("m");
    t.Field("slopeLimit", &CharacterMover::slopeLimit).Range(0, 180).Unit("degrees");
    t.ReadOnlyState("isGrounded", &CharacterMover::isGrounded);
    t.ReadOnlyState("velocity", &CharacterMover::velocity);
    t.ReadOnlyState("collisionFlags",
                    [](const CharacterMover& m) { return static_cast<int>(m.collisionFlags()); });
}

void CharacterMover::SetHeight(float height) {
    CheckPositive(height, "height");
    _height = height;
    ShapeChanged();
}

void CharacterMover::SetRadius(float radius) {
    CheckPositive(radius, "radius");
    _radius = radius;
    ShapeChanged();
}

void CharacterMover::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeDesc::Kind::Capsule;
    out.center = center();
    out.radius = _radius;
    out.height = std::max(_height, 2 * _radius);
    out.axis = 1;
    out.scaled = false;
}

void CharacterMover::Note(Pass& pass, const Sweep& hit, const Vec3& direction, float moved) {
    // Where on the capsule it touched: below the lower sphere's centre is the feet, above the
    // upper one's the head, between them the sides.
    const float reach = std::max(_height * 0.5f - _radius, 0.0f);
    const float y = hit.point.y - (pass.atContact.y - pass.lift);
    const float eps = 1e-3f;
    pass.flags |= y < -reach - eps  ? CollisionFlags::Below
                  : y > reach + eps ? CollisionFlags::Above
                                    : CollisionFlags::Sides;
    for (int i = 0; i < pass.count; ++i)
        if (pass.touches[static_cast<size_t>(i)].collider == hit.collider) return;
    if (pass.count < static_cast<int>(pass.touches.size()))
        pass.touches[static_cast<size_t>(pass.count++)] =
            Pass::Touch{hit.collider, hit.point, hit.normal, direction, moved};
}

float CharacterMover::SkinBack(const Vec3& direction, const Vec3& normal) const {
    // How far back along the move to stop so that the skin lies between it and the surface;
    // along a surface it barely meets, all the way (the slide then carries the move on).
    const float facing = -glm::dot(direction, normal);
    return facing > 1e-3f ? skinWidth / facing : 1e9f;
}

float CharacterMover::StraightMove(Pass& pass, const Vec3& motion, bool record) {
    const float len = glm::length(motion);
    if (len < 1e-6f) return 0;
    const Vec3 dir = motion / len;
    Sweep hit;
    float moved = len;
    if (SweepAhead(pass, dir, len, hit, moved) && record) Note(pass, hit, dir, moved);
    if (dir.y < 0 && hit.collider && hit.normal.y > 0 && math::Angle(hit.normal, math::UP) > slopeLimit)
        pass.steepLanding = true;
    return moved;
}

bool CharacterMover::SweepAhead(Pass& pass, const Vec3& dir, float len, Sweep& hit, float& moved) {
    // Look further than the move by the skin and half again: whatever lies within the skin at
    // the end stops it short and counts as touched, also when the last move ended exactly a skin
    // away (a cast that ends just touching may miss).
    const float reach = len + skinWidth * 1.5f;
    moved = len;
    if (!pass.scene->SweepMover(*this, pass.centre, pass.centre + dir * reach, hit)) {
        pass.centre += dir * len;
        return false;
    }
    const float contact = hit.fraction * reach;
    moved = std::clamp(contact - SkinBack(dir, hit.normal), 0.0f, len);
    // Judge the touch where the capsule met it, then stop short by the skin.
    pass.centre += dir * contact;
    pass.atContact = pass.centre;
    pass.centre -= dir * (contact - moved);
    return true;
}

void CharacterMover::SlideAlong(Pass& pass, Vec3 motion, bool side) {
    const float total = glm::length(motion);
    if (total < 1e-6f) return;
    const Vec3 wanted = motion / total;
    for (int i = 0; i < 4; ++i) {
        const float len = glm::length(motion);
        if (len < 1e-5f) break;
        const Vec3 dir = motion / len;
        Sweep hit;
        float moved;
        if (!SweepAhead(pass, dir, len, hit, moved)) break;
        Note(pass, hit, dir, moved);
        motion -= dir * moved;
        Vec3 n = hit.normal;
        // Slopes one can walk carry the move along them; anything steeper stops it like a wall.
        const bool walkable = n.y > 0 && math::Angle(n, math::UP) <= slopeLimit;
        if (side && !walkable) {
            n.y = 0;
            const float nl = glm::length(n);
            if (nl < 1e-4f) break;
            n /= nl;
        }
        motion -= n * glm::dot(motion, n);
        if (glm::dot(motion, wanted) <= 0) break;  // never slide back the way it came
    }
}

CollisionFlags CharacterMover::Move(const Vec3& motion) {
    if (!math::IsFinite(motion)) {
        Log::Error(
            "{}: CharacterMover.Move was given a displacement that is not finite ({}, {}, {}); it does not "
            "move",
            path(), motion.x, motion.y, motion.z);
        return CollisionFlags::None;
    }
    PhysicsScene* scene = PhysicsScene::Current();
    if (scene) scene->Refresh();
    if (!scene || !inWorld()) {
        Log::Warn("{}: CharacterMover.Move on a mover that is not in the physics world", path());
        return CollisionFlags::None;
    }
    Transform& t = transform();
    const Vec3 start = t.position();
    const Vec3 offset = t.rotation() * center();
    const Vec3 from = start + offset + scene->Depenetrate(*this, start + offset);

    auto attempt = [&](bool stepping) {
        Pass pass{scene, from};
        if (glm::length(motion) < minMoveDistance) return pass;
        const float up = motion.y;
        const Vec3 side(motion.x, 0, motion.z);
        float lifted = 0;
        if (up > 0 || stepping) {
            const float rise = std::max(up, 0.0f);
            const float moved =
                StraightMove(pass, math::UP * (rise + (stepping ? stepOffset : 0.0f)), up > 0);
            lifted = std::max(0.0f, moved - rise);
        }
        pass.lift = lifted;
        SlideAlong(pass, side, true);
        pass.lift = 0;
        const float down = std::max(-up, 0.0f) + lifted;
        pass.steepLanding = false;
        if (down > 0) StraightMove(pass, -math::UP * down, true);
        if (lifted == 0) pass.steepLanding = false;
        return pass;
    };
    // The step is tried first. A step may not end on a slope too steep to stand on, and it must
    // not do worse sideways than the plain move (a lifted capsule meets a lintel the plain one
    // passes under): in either case the move goes without one.
    const bool stepping = isGrounded() && stepOffset > 0 && (motion.x != 0 || motion.z != 0);
    Pass pass = attempt(stepping);
    if (stepping) {
        const Vec3 side(motion.x, 0, motion.z);
        const float wanted = glm::length(side);
        auto progress = [&](const Pass& p) { return glm::dot(p.centre - from, side) / wanted; };
        if (pass.steepLanding) {
            pass = attempt(false);
        } else if (progress(pass) < wanted - 1e-4f) {
            Pass plain = attempt(false);
            if (progress(plain) > progress(pass) + 1e-4f) pass = plain;
        }
    }

    const Vec3 end = pass.centre - offset;
    t.SetPosition(end);
    scene->PlaceMover(*this);

    // The hooks run at the new place but, as the move is not over until they return, still see
    // the velocity and flags of the move before: what it was doing when it touched.
    for (int i = 0; i < pass.count; ++i) {
        const Pass::Touch& touch = pass.touches[static_cast<size_t>(i)];
        MoverHit hit;
        hit.controller = this;
        hit.collider = touch.collider;
        hit.rigidbody = touch.collider->attachedRigidbody();
        hit.point = touch.point;
        hit.normal = touch.normal;
        hit.moveDirection = touch.direction;
        hit.moveLength = touch.moved;
        SceneObject& self = gameObject();
        for (size_t k = 0; k < self.components().size(); ++k) {
            Component& c = *self.components()[k];
            if (c.isActiveAndEnabled())
                Engine::Guard(c, "OnMoverHit", [&](Component& x) { x.OnMoverHit(hit); });
        }
    }
    _flags = pass.flags;
    const float dt = Time::deltaTime();
    _velocity = dt > 0 ? (end - start) / dt : Vec3(0);
    return _flags;
}

ZV_COMPONENT(CharacterMover, Collider)

}  // namespace engine
