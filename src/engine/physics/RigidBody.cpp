/*
 * Keeps a body's settings and applies them to the Bullet body behind _proxy, when there is one.
 * Changes of mass, kinematic state or collision detection are reported to the scene, while
 * velocities, forces and gravity go straight to Bullet and wake the body. The velocity fields
 * stand in while no Bullet body exists.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {
// Gives the Bullet body only if the simulation drives it. No proxy, no body and a kinematic body
// all give null, which callers take as nothing to push.
btRigidBody* Dynamic(PhysicsProxy* p) {
    btRigidBody* rb = p ? p->rigid() : nullptr;
    return rb && p->role == PhysicsProxy::Role::Dynamic ? rb : nullptr;
}
// Acceleration and VelocityChange are given per kilogram; Impulse and VelocityChange act at once.
bool MassFree(ForceMode m) {
    return m == ForceMode::Acceleration || m == ForceMode::VelocityChange;
}
bool AtOnce(ForceMode m) {
    return m == ForceMode::Impulse || m == ForceMode::VelocityChange;
}
}  // namespace

void RigidBody::Reflect(TypeBuilder<RigidBody>& t) {
    t.Property("mass", &RigidBody::mass, &RigidBody::SetMass).Unit("kg");
    t.Property("isKinematic", &RigidBody::isKinematic, &RigidBody::SetIsKinematic);
    t.Property("useGravity", &RigidBody::useGravity, &RigidBody::SetUseGravity);
    t.Property("detectCollisions", &RigidBody::detectCollisions, &RigidBody::SetDetectCollisions);
    t.Property("velocity", &RigidBody::velocity, &RigidBody::SetVelocity).Unit("m/s");
    t.Property("angularVelocity", &RigidBody::angularVelocity, &RigidBody::SetAngularVelocity).Unit("rad/s");
    t.Op("WakeUp", &RigidBody::WakeUp);
}

RigidBody::~RigidBody() {
    // The scene may be gone before the body at shutdown, hence the check for null.
    if (_live)
        if (PhysicsScene* s = PhysicsScene::Current()) s->BodyDisabled(*this);
}

void RigidBody::SetMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negative masses.
    if (!(mass > 0) || !std::isfinite(mass))
        throw std::invalid_argument(fmt::format("a rigid body needs a positive mass, not {}", mass));
    if (mass == _mass) return;
    _mass = mass;
    if (PhysicsScene* s = PhysicsScene::Current()) s->BodyChanged(*this);
}

void RigidBody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    // The stored fields hold the last values set, not what the simulation has made of them. A body
    // set to 5 m/s and slowed to 3 has 3 saved here, read while the proxy is still dynamic.
    if (btRigidBody* rb = Dynamic(_proxy)) {
        _velocity = bt::FromBt(rb->getLinearVelocity());
        _angularVelocity = bt::FromBt(rb->getAngularVelocity());
    }
    _isKinematic = kinematic;
    if (PhysicsScene* s = PhysicsScene::Current()) s->BodyChanged(*this);
}

void RigidBody::SetUseGravity(bool use) {
    // Some props switch this every frame: only a change costs anything.
    if (use == _useGravity) return;
    _useGravity = use;
    btRigidBody* rb = _proxy ? _proxy->rigid() : nullptr;
    if (!rb) return;
    PhysicsScene* s = PhysicsScene::Current();
    if (use) {
        // Setting the body's gravity alone would not last: Bullet hands world gravity to every
        // active body without this flag when the world's gravity is changed.
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(s ? s->world().getGravity() : btVector3(0, -9.81f, 0));
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    // A sleeping body would otherwise stay hanging, or stay put, until something touched it.
    rb->activate(true);
}

void RigidBody::SetDetectCollisions(bool detect) {
    if (detect == _detectCollisions) return;
    _detectCollisions = detect;
    if (PhysicsScene* s = PhysicsScene::Current()) s->BodyChanged(*this);
}

Vec3 RigidBody::velocity() const {
    // Bullet's value comes first because the solver changes it. This covers kinematic bodies too,
    // since the role is not checked.
    if (btRigidBody* rb = _proxy ? _proxy->rigid() : nullptr) return bt::FromBt(rb->getLinearVelocity());
    return _velocity;
}

void RigidBody::SetVelocity(const Vec3& v) {
    if (!math::IsFinite(v)) throw std::invalid_argument("a velocity must be finite");
    // Stored even without a dynamic body, so a velocity set early is not lost.
    _velocity = v;
    if (btRigidBody* rb = Dynamic(_proxy)) {
        rb->setLinearVelocity(bt::ToBt(v));
        rb->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    if (btRigidBody* rb = _proxy ? _proxy->rigid() : nullptr) return bt::FromBt(rb->getAngularVelocity());
    return _angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
    if (!math::IsFinite(w)) throw std::invalid_argument("an angular velocity must be finite");
    _angularVelocity = w;
    if (btRigidBody* rb = Dynamic(_proxy)) {
        rb->setAngularVelocity(bt::ToBt(w));
        rb->activate(true);
    }
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* rb = Dynamic(_proxy);
    if (!rb || !math::IsFinite(force)) return;
    // Bullet expects real forces and impulses, so per-kilogram modes are multiplied by the mass. A
    // VelocityChange of 2 on 4 kg becomes an impulse of 8, which Bullet divides by 4 again to get
    // 2 m/s.
    const btVector3 f = bt::ToBt(force) * (MassFree(mode) ? _mass : 1.0f);
    // An impulse changes the velocity now, while a force is summed up and acts over the next step.
    // On 2 kg, 10 as an impulse adds 5 m/s, but as a force over 0.02 s only 0.1 m/s.
    if (AtOnce(mode))
        rb->applyCentralImpulse(f);
    else
        rb->applyCentralForce(f);
    rb->activate(true);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody* rb = Dynamic(_proxy);
    if (!rb || !math::IsFinite(force) || !math::IsFinite(worldPoint)) return;
    const btVector3 f = bt::ToBt(force) * (MassFree(mode) ? _mass : 1.0f);
    // Bullet wants the lever arm from the centre of mass, in world axes. A push along +Y at 1 m
    // along +X turns the body about +Z, and a zero arm gives no spin.
    const btVector3 arm = bt::ToBt(worldPoint) - rb->getCenterOfMassPosition();
    if (AtOnce(mode))
        rb->applyImpulse(f, arm);
    else
        rb->applyForce(f, arm);
    rb->activate(true);
}

// A body unknown to Bullet counts as awake.
bool RigidBody::IsSleeping() const {
    btRigidBody* rb = _proxy ? _proxy->rigid() : nullptr;
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    // Passing true forces the wake-up for kinematic bodies too, which Bullet otherwise leaves as
    // they are.
    if (btRigidBody* rb = _proxy ? _proxy->rigid() : nullptr) rb->activate(true);
}

void RigidBody::OnEnable() {
    // Without a running scene this does nothing, so components can be enabled where there is no
    // physics.
    if (PhysicsScene* s = PhysicsScene::Current()) s->BodyEnabled(*this);
}

void RigidBody::OnDisable() {
    if (PhysicsScene* s = PhysicsScene::Current()) s->BodyDisabled(*this);
}

ZV_COMPONENT(RigidBody, Component)

}  // namespace engine
