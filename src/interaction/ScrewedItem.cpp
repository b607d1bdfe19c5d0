/*
 * Collects the screws under this object at start and then waits to be told to look: each
 * CheckScrews call reads the screws afresh and, once none is still in, starts the delayed release
 * of the lid.
 */
#include "interaction/ScrewedItem.h"

#include "engine/core/Log.h"
#include "interaction/Screw.h"

void ScrewedItem::Reflect(engine::TypeBuilder<ScrewedItem>& t) {
    t.Field("lid", &ScrewedItem::lid).Required();
    t.Op("CheckScrews", &ScrewedItem::CheckScrews);
}

void ScrewedItem::Start() {
    if (engine::SceneObject* l = lid.Get()) _lidRigidBody = l->GetComponent<engine::RigidBody>();
    if (!_lidRigidBody) engine::Log::Error("{}: the lid has no RigidBody to fall with", path());
    std::vector<Screw*> found;
    gameObject().GetComponentsInChildren(found);
    _screws.assign(found.begin(), found.end());
}

bool ScrewedItem::AllScrewsAreOut() const {
    // A reference that no longer resolves counts as a screw that is out, and an empty list counts
    // as all out.
    for (const engine::Ref<Screw>& s : _screws)
        if (const Screw* screw = s.Get(); screw && screw->isScrewed) return false;
    return true;
}

void ScrewedItem::CheckScrews() {
    if (AllScrewsAreOut()) StartSequence("OpenLid", OpenLid());
}

engine::Sequence ScrewedItem::OpenLid() {
    co_await engine::Wait(LID_DELAY);
    if (engine::RigidBody* body = _lidRigidBody.Get()) body->SetIsKinematic(false);
}

ZV_COMPONENT(ScrewedItem, engine::Component)
