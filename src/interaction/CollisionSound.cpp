/*
 * Plays the object's own audio source on a hard enough collision; the source is looked up once at
 * start.
 */
#include "interaction/CollisionSound.h"

#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

void CollisionSound::Reflect(engine::TypeBuilder<CollisionSound>& t) {
    t.Requires<engine::AudioSource>();
    t.Requires<engine::RigidBody>();
}

void CollisionSound::Start() {
    audioSource = GetComponent<engine::AudioSource>();
}

void CollisionSound::OnCollisionEnter(const engine::Collision& collision) {
    // Direction doesn't matter, only speed, and exactly 2 m/s is still silent.
    if (glm::length(collision.relativeVelocity) <= SILENT_UP_TO) return;
    if (engine::AudioSource* source = audioSource.Get()) source->Play();
}

ZV_COMPONENT(CollisionSound, engine::Component)
