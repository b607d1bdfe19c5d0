#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ActionList.h"
#include "interaction/InteractElement.h"

// A wall button, switch or the like: one press plays its sound, runs its action list and
// leaves it untagged, so it can never be pointed at again.
class ActionButton final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<ActionButton>& t);

    engine::AudioClip buttonSound;
    engine::ActionList action;

    void HandleInteraction(Player& player) override;
    void Start() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> anim;  // may be absent: the press still works
};
