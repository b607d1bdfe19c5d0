#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// Footsteps of an animated body: its animations' events call PlayStepSound at each step.
class StepsSound final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<StepsSound>& t);

    engine::AudioClip stepSound;
    engine::Ref<engine::AudioSource> audioSource;  // its own, taken when it starts

    void Start() override;
    void PlayStepSound();
};
