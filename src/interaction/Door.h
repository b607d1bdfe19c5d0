#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "interaction/IOpenableDoor.h"
#include "interaction/InteractElement.h"

class IDoorOpener;

// One door leaf: swings smoothly toward its open or closed angle; a tap toggles it unless it is
// locked. A door the enemy may open calls the enemy in when its body comes within 5 m, is forced
// open (with its twin leaf) and shuts again, with its old lock, once the enemy is 12 m away.
class Door final : public InteractElement, public IOpenableDoor {
public:
    static void Reflect(engine::TypeBuilder<Door>& t);

    engine::AudioClip lockedDoorSound;
    bool isLocked = false;
    engine::AudioClip openingSound;
    bool open = false;
    float doorOpenAngle = 90.0f;
    float doorClosedAngle = 0.0f;
    float smooth = 2.0f;
    bool enemyCanOpen = false;
    engine::Ref<Door> twin;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    void Update() override;
    void HandleInteraction(Player& player) override;
    void ChangeDoorState();
    void Unlock();
    void UnlockAndOpen(bool byEnemy) override;
    engine::Component& DoorComponent() override { return *this; }

private:
    void CheckWomanDistance();
    IDoorOpener* Enemy();
    engine::Sequence AutoClose(bool wasLocked);
    engine::Ref<engine::Component> _enemy;  // the component on "Woman" that opens doors
    IDoorOpener* _opener = nullptr;         // the same component, valid while _enemy is
};
