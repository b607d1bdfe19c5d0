/*
 * Keeps the settings shared by all collider shapes and passes changes on to the current physics
 * scene. Setters that check their value do so before storing it, so a throw leaves the old one in
 * place; ShapeChanged then tells the scene, but only while the collider is live. With no current
 * scene, the hooks and notifications do nothing.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/PhysicsScene.h"

namespace engine {

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Property("enabled", &Component::enabled, &Component::SetEnabled);
    t.Property("center", &Collider::center, &Collider::SetCenter).Unit("m");
    t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    t.Property("friction", &Collider::friction, &Collider::SetFriction).Min(0);
    t.Property("bounciness", &Collider::bounciness, &Collider::SetBounciness).Range(0, 1);
}

Collider::~Collider() {
    if (_live)
        if (PhysicsScene* s = PhysicsScene::Current()) s->ColliderDisabled(*this);
}

void Collider::SetCenter(const Vec3& c) {
    if (!math::IsFinite(c)) throw std::invalid_argument("a collider's center must be finite");
    _center = c;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetFriction(float f) {
    // Written as a negated comparison so that NaN, which fails f >= 0, is refused too; infinity
    // passes it and needs the second test.
    if (!(f >= 0) || !std::isfinite(f))
        throw std::invalid_argument(fmt::format("friction cannot be negative ({})", f));
    _friction = f;
    ShapeChanged();
}

void Collider::SetBounciness(float b) {
    if (!(b >= 0 && b <= 1))
        throw std::invalid_argument(fmt::format("bounciness runs from 0 to 1, not {}", b));
    _bounciness = b;
    ShapeChanged();
}

RigidBody* Collider::attachedRigidbody() const {
    // A collider built into a body's shape names that body directly; one with its own proxy gives
    // whatever body the proxy is attached to, possibly none.
    if (_body) return _body;
    return _proxy ? _proxy->attached : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsScene* s = PhysicsScene::Current()) s->ColliderEnabled(*this);
}

void Collider::OnDisable() {
    if (PhysicsScene* s = PhysicsScene::Current()) s->ColliderDisabled(*this);
}

void Collider::ShapeChanged() {
    if (_live)
        if (PhysicsScene* s = PhysicsScene::Current()) s->ColliderChanged(*this);
}

ZV_COMPONENT(Collider, Component)

}  // namespace engine
