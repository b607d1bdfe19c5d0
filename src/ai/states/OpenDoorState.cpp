/*
 * Holds the enemy at a door, then opens it and hands the remembered destination to Investigate.
 * SetTargetDoor must be called before the wait runs out.
 */
#include "ai/states/OpenDoorState.h"

#include "ai/EnemyAI.h"
#include "engine/core/Time.h"
#include "interaction/IOpenableDoor.h"

void OpenDoorState::SetTargetDoor(IOpenableDoor& door) {
    targetDoor = &door;
    // The plain interface pointer can't show that the door is gone, so this Ref is kept beside it
    // for Run to test.
    _doorComponent = &door.DoorComponent();
}

void OpenDoorState::Initialize() {
    _timer = 0.0f;
    ai->body().SetBool("chasing", false);
    ai->body().SetBool("idle", true);
    ai->agent().SetSpeed(0.0f);
    lastPatrolPoint = ai->agent().destination();
    ai->SetSightActive(false);
    ai->PlaySound(ai->openDoorSound);
}

void OpenDoorState::Run() {
    _timer += engine::Time::deltaTime();
    if (_timer < _timeBeforeDoorOpens) return;
    ai->SetSightActive(true);
    // A door destroyed while the enemy waited is not opened.
    if (_doorComponent.Get() && targetDoor) targetDoor->UnlockAndOpen(true);
    ai->Investigate(lastPatrolPoint);
}

void OpenDoorState::CleanUp() {}
