#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ActionList.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// A noise the player makes by walking into this trigger volume: it plays its sound and runs its
// action list (which sends the enemy to look, as a rule), every time the player walks in.
class SoundEventTrigger final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SoundEventTrigger>& t);

    engine::AudioClip sound;
    engine::ActionList action;
    engine::Ref<engine::AudioSource> audioSource;  // its own, taken when it starts

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // The list alone: no sound, no tag test.
    void FireAction();
};
