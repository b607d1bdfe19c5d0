/*
 * Counts a pickup in its bag once and hides the object after a delay. The taken flag covers that
 * delay, during which the object is still active and could be triggered again.
 */
#include "interaction/Collectible.h"

#include <stdexcept>

void Collectible::Reflect(engine::TypeBuilder<Collectible>& t) {
    t.Field("bag", &Collectible::bag).Required();
    t.Field("grabSound", &Collectible::grabSound);
    t.Field("taken", &Collectible::taken);
    t.Op("DisableObject", &Collectible::DisableObject);
}

void Collectible::Start() {
    audioSource = GetComponent<engine::AudioSource>();
}

void Collectible::HandleInteraction(Player&) {
    if (taken) return;
    SkullsBag* counter = bag.Get();
    if (!counter) throw std::logic_error("its bag is gone");
    // Set only once the bag is known to exist, so the throw above leaves the item untaken.
    taken = true;
    engine::AudioSource::PlayOptional(audioSource.Get(), grabSound);
    counter->found += 1;
    counter->UpdateBagText();
    CallLater("DisableObject", VANISHES_AFTER);
}

void Collectible::DisableObject() {
    gameObject().SetActive(false);
}

ZV_COMPONENT(Collectible, InteractElement)
