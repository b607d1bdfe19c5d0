/*
 * Turns a barrier into loose pieces: Break frees the rigid bodies and starts CleanUp, which waits
 * and then destroys the whole object.
 */
#include "interaction/Breakable.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "ui/Message.h"

void Breakable::Reflect(engine::TypeBuilder<Breakable>&) {}

void Breakable::HandleInteraction(Player&) {
    Message::Show("我需要一些东西来打破这个！");
}

void Breakable::Break() {
    std::vector<engine::RigidBody*> pieces;
    gameObject().GetComponentsInChildren(pieces);
    // Only a collider on this object itself is switched off, which opens the way; those of the
    // child pieces are left alone.
    if (engine::Collider* blocker = GetComponent<engine::Collider>()) blocker->SetEnabled(false);
    for (engine::RigidBody* piece : pieces) piece->SetIsKinematic(false);
    StartSequence("CleanUp", CleanUp());
}

engine::Sequence Breakable::CleanUp() {
    co_await engine::Wait(CLEAN_UP_AFTER);
    engine::SceneObject::Destroy(gameObject());
}

ZV_COMPONENT(Breakable, InteractElement)
