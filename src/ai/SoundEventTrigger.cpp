/*
 * Entering the volume with the player's body plays the sound and then runs the action list, while
 * FireAction reaches the same list directly.
 */
#include "ai/SoundEventTrigger.h"

#include "controls/PlayerRig.h"
#include "engine/physics/Collider.h"

void SoundEventTrigger::Reflect(engine::TypeBuilder<SoundEventTrigger>& t) {
    t.Field("sound", &SoundEventTrigger::sound);
    t.Field("action", &SoundEventTrigger::action);
    t.Op("FireAction", &SoundEventTrigger::FireAction);
}

void SoundEventTrigger::Start() {
    audioSource = GetComponent<engine::AudioSource>();
}

void SoundEventTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(PlayerRig::BODY_TAG)) return;
    // The source may be missing, as Start stores whatever it finds; the actions run either way.
    engine::AudioSource::PlayOptional(audioSource.Get(), sound);
    action.Invoke();
}

void SoundEventTrigger::FireAction() {
    action.Invoke();
}

ZV_COMPONENT(SoundEventTrigger, engine::Component)
