/*
 * Plays one footstep per call, through an audio source found on its own object.
 */
#include "ai/StepsSound.h"

void StepsSound::Reflect(engine::TypeBuilder<StepsSound>& t) {
    t.Field("stepSound", &StepsSound::stepSound).Required();
    t.Op("PlayStepSound", &StepsSound::PlayStepSound);
}

void StepsSound::Start() {
    audioSource = GetComponent<engine::AudioSource>();
}

void StepsSound::PlayStepSound() {
    // Looks again if the source is missing, so a step does not depend on Start.
    if (!audioSource.Get()) audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(stepSound);
}

ZV_COMPONENT(StepsSound, engine::Component)
