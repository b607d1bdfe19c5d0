/*
 * Carries a prop from press to release by making its body kinematic and parenting it to the
 * carrier, then undoing both. Each handler fetches the item, body and guide position afresh
 * through Get, which throws if one is missing.
 */
#include "interaction/MoveObject.h"

#include <stdexcept>

#include "engine/physics/RigidBody.h"

void MoveObject::Reflect(engine::TypeBuilder<MoveObject>& t) {
    t.Field("item", &MoveObject::item).Required();
    t.Field("tempParent", &MoveObject::tempParent).Required();
    t.Field("guide", &MoveObject::guide).Required();
    t.Field("pickupSound", &MoveObject::pickupSound);
}

MoveObject::Parts MoveObject::Get() const {
    engine::SceneObject* o = item.Get();
    engine::SceneObject* g = guide.Get();
    if (!o || !g) throw std::logic_error("its item or guide is gone");
    auto* body = o->GetComponent<engine::RigidBody>();
    if (!body) throw std::logic_error(o->path() + " has no RigidBody");
    return Parts{o->transform(), *body, g->transform().position()};
}

void MoveObject::Start() {
    Get().body.SetUseGravity(true);
    audioSource = GetComponent<engine::AudioSource>();
}

void MoveObject::OnPointerDown(const engine::PointerEvent&) {
    // Checked before the body is touched, so a missing carrier leaves gravity and the kinematic
    // flag as they were.
    engine::SceneObject* parent = tempParent.Get();
    if (!parent) throw std::logic_error("its carrier is gone");
    Parts p = Get();
    p.body.SetUseGravity(false);
    p.body.SetIsKinematic(true);
    p.item.SetPosition(p.guide);
    p.item.SetParent(&parent->transform());
    engine::AudioSource::PlayOptional(audioSource.Get(), pickupSound);
}

void MoveObject::OnPointerUp(const engine::PointerEvent&) {
    Parts p = Get();
    p.body.SetUseGravity(true);
    p.body.SetIsKinematic(false);
    p.item.SetParent(nullptr);
    // Uses the guide's position at the release, not the one from the press, as the guide may have
    // moved since.
    p.item.SetPosition(p.guide);
}

ZV_COMPONENT(MoveObject, engine::Component)
