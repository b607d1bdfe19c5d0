/*
 * Turns a door leaf a little each frame toward the angle chosen by the open flag, so a state
 * change only flips the flag and the swing follows. Taps go through the lock check, while a forced
 * opening clears the lock first. If the enemy forced it, a sequence then waits for her to leave
 * before it shuts the leaf and restores the lock.
 */
#include "interaction/Door.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "interaction/IDoorOpener.h"
#include "ui/Message.h"

namespace {
constexpr const char* ENEMY_TAG = "Woman";
constexpr float CALLS_ENEMY_WITHIN = 5.0f;
constexpr float CLOSES_BEYOND = 12.0f;
}  // namespace

void Door::Reflect(engine::TypeBuilder<Door>& t) {
    t.Field("lockedDoorSound", &Door::lockedDoorSound);
    t.Field("isLocked", &Door::isLocked);
    t.Field("openingSound", &Door::openingSound);
    t.Field("open", &Door::open);
    t.Field("doorOpenAngle", &Door::doorOpenAngle).Unit("degrees");
    t.Field("doorClosedAngle", &Door::doorClosedAngle).Unit("degrees");
    t.Field("smooth", &Door::smooth).Min(0).Unit("1/s");
    t.Field("enemyCanOpen", &Door::enemyCanOpen);
    t.Field("twin", &Door::twin);
    t.Op("Unlock", &Door::Unlock);
    t.Op("ChangeDoorState", &Door::ChangeDoorState);
    t.Op("UnlockAndOpen", &Door::UnlockAndOpen);
}

void Door::Start() {
    castTime = 0.0f;
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::SceneObject* woman = engine::Engine::Current().FindWithTag(ENEMY_TAG))
        for (const auto& c : woman->components())
            if (auto* opener = dynamic_cast<IDoorOpener*>(c.get())) {
                // If several components can open doors, the last one found wins.
                _enemy = c.get();
                _opener = opener;
            }
}

// Looked up once when the door starts; the reference tells whether it is still there.
IDoorOpener* Door::Enemy() {
    return _enemy.Get() ? _opener : nullptr;
}

void Door::Update() {
    const engine::Quat target =
        engine::math::Euler(engine::Vec3(0, open ? doorOpenAngle : doorClosedAngle, 0));
    // The share of the remaining turn covered this frame: smooth 2 at 0.02 s gives 0.04, so the
    // swing slows near its target. The clamp keeps a long frame from overshooting.
    const float t = engine::math::Clamp01(smooth * engine::Time::deltaTime());
    transform().SetLocalRotation(engine::math::Slerp(transform().localRotation(), target, t));
    if (enemyCanOpen) CheckWomanDistance();
}

void Door::CheckWomanDistance() {
    IDoorOpener* enemy = Enemy();
    // Once the leaf is open the enemy is no longer called.
    if (!enemy || open) return;
    if (glm::distance(enemy->BodyPosition(), transform().position()) < CALLS_ENEMY_WITHIN)
        enemy->OpenDoor(*this);
}

void Door::HandleInteraction(Player&) {
    ChangeDoorState();
}

void Door::ChangeDoorState() {
    engine::AudioSource* source = audioSource.Get();
    // The lock blocks both directions: a locked leaf that stands open can't be tapped shut either.
    if (isLocked) {
        engine::AudioSource::PlayOptional(source, lockedDoorSound);
        Message::Show("门锁上了");
        return;
    }
    open = !open;
    engine::AudioSource::PlayOptional(source, openingSound);
}

void Door::Unlock() {
    isLocked = false;
}

void Door::UnlockAndOpen(bool byEnemy) {
    const bool wasLocked = isLocked;
    // Cleared before ChangeDoorState, which would otherwise refuse and show the locked message.
    isLocked = false;
    // Forced opening opens: a leaf already open stays open (a flip would shut it).
    if (!open) ChangeDoorState();
    // Twins may point at each other: this leaf is already open when the twin looks back, which
    // ends the recursion.
    if (Door* other = twin.Get(); other && !other->open) other->UnlockAndOpen(byEnemy);
    if (byEnemy) StartSequence("AutoClose", AutoClose(wasLocked));
}

engine::Sequence Door::AutoClose(bool wasLocked) {
    for (;;) {
        IDoorOpener* enemy = Enemy();
        // An enemy that no longer exists ends the wait too, so the door still shuts.
        if (!enemy || glm::distance(enemy->ObjectPosition(), transform().position()) >= CLOSES_BEYOND) break;
        co_await engine::EndOfFrame();
    }
    // Auto-close closes: a leaf the player shut meanwhile stays shut. Its lock comes back either way.
    if (open) ChangeDoorState();
    // Restored only after closing, since ChangeDoorState refuses on a locked door.
    isLocked = wasLocked;
}

ZV_COMPONENT(Door, InteractElement)
