#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ActionList.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/InteractElement.h"

class Player;

// A padlock with digit wheels: triggering it opens its panel (the player frozen, the padlock
// untagged); the wheels showing its code open it for good: a sound, the analytics event, its
// actions.
class PadLock final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<PadLock>& t);

    std::string serial = "5868";                 // one decimal digit per wheel
    engine::Ref<engine::SceneObject> padlockUI;  // the panel, with its PadLockUI
    engine::AudioClip successSound;
    engine::ActionList action;
    bool keyPadOpen = false;

    void Start() override;
    void HandleInteraction(Player& player) override;
    void EnablePlayer();
    void Unlock();
    // Tagged "Interactable" again unless it is open; the panel calls this however it closes.
    void RestoreTag();

private:
    engine::Ref<Player> _player;
    engine::Ref<engine::AudioSource> _audioSource;
};
