/*
 * Lets the player pick up a prop with the pointer, carry it and throw it. The pointer events set
 * the holding flag and prepare the body, while the update attaches the item to the holding point
 * or frees it according to that flag.
 */
#include "interaction/HoldItem.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"

void HoldItem::Reflect(engine::TypeBuilder<HoldItem>& t) {
    t.Field("throwForce", &HoldItem::throwForce);
    t.Field("objectPos", &HoldItem::objectPos);
    t.Field("distance", &HoldItem::distance);
    t.Field("item", &HoldItem::item).Required();
    t.Field("tempParent", &HoldItem::tempParent).Required();
    t.Field("isHolding", &HoldItem::isHolding);
}

// The item's body, looked up once and kept while it lives.
engine::RigidBody& HoldItem::Body() {
    if (engine::RigidBody* kept = _body.Get()) return *kept;
    engine::SceneObject* o = item.Get();
    if (!o) throw std::logic_error("its item is gone");
    auto* body = o->GetComponent<engine::RigidBody>();
    if (!body) throw std::logic_error(o->path() + " has no RigidBody");
    _body = body;
    return *body;
}

void HoldItem::Start() {
    Body().SetUseGravity(true);
}

void HoldItem::OnPointerDown(const engine::PointerEvent&) {
    // Uses the distance measured by the latest Update, not a fresh one.
    if (distance > PICK_REACH) return;
    isHolding = true;
    engine::RigidBody& body = Body();
    body.SetUseGravity(false);
    body.SetDetectCollisions(true);
}

void HoldItem::OnPointerUp(const engine::PointerEvent&) {
    // Only the flag changes here; the next Update detaches the item and turns gravity back on.
    isHolding = false;
}

void HoldItem::Update() {
    engine::SceneObject* o = item.Get();
    engine::SceneObject* holder = tempParent.Get();
    if (!o || !holder) throw std::logic_error("its item or holding point is gone");
    engine::Transform& t = o->transform();
    distance = glm::distance(t.position(), holder->transform().position());
    // Tested before the branch below, so an item pulled too far is freed in this same frame.
    if (distance >= DROP_DISTANCE) isHolding = false;
    engine::RigidBody& body = Body();
    if (!isHolding) {
        // Let go where it is: it falls from there. A prop already free is left alone, so its
        // flight is not restarted every frame.
        body.SetUseGravity(true);
        if (t.parent() == &holder->transform()) {
            // The world position is saved and set again, so that detaching doesn't move the item.
            objectPos = t.position();
            t.SetParent(nullptr);
            t.SetPosition(objectPos);
        }
        return;
    }
    // Zeroed on each held frame, so bumps can't make the item drift from the holding point.
    body.SetVelocity(engine::Vec3(0));
    body.SetAngularVelocity(engine::Vec3(0));
    if (t.parent() != &holder->transform()) t.SetParent(&holder->transform());
    if (engine::Input::GetButtonDown("Fire2")) {
        // Added after the velocity is cleared, so the throw starts from rest. Clearing the flag
        // keeps the next Update from zeroing it again; that Update also detaches the item.
        body.AddForce(holder->transform().forward() * throwForce);
        isHolding = false;
    }
}

ZV_COMPONENT(HoldItem, engine::Component)
