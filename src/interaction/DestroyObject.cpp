/*
 * Destroys the other party of a collision if it carries the breakable tag, and logs each collision
 * whatever the tag.
 */
#include "interaction/DestroyObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"

void DestroyObject::Reflect(engine::TypeBuilder<DestroyObject>&) {}

void DestroyObject::OnCollisionEnter(const engine::Collision& collision) {
    engine::Log::Info("It Collided");
    engine::SceneObject* other = collision.gameObject();
    // The object pointer is tested before its tag is read.
    if (other && other->CompareTag(BREAKABLE_TAG)) engine::SceneObject::Destroy(*other);
}

ZV_COMPONENT(DestroyObject, engine::Component)
