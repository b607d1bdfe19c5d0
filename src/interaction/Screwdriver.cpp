/*
 * Plays the animation and sound on each use, screw or not, then casts from the view and turns out
 * the screw it strikes.
 */
#include "interaction/Screwdriver.h"

#include "engine/physics/Collider.h"
#include "interaction/InteractElement.h"
#include "interaction/Screw.h"

void Screwdriver::Reflect(engine::TypeBuilder<Screwdriver>& t) {
    t.Field("actionSound", &Screwdriver::actionSound);
    t.Field("screwsLayer", &Screwdriver::screwsLayer);
    t.SetsAnimatorParam("use", engine::AnimatorParamKind::Trigger);
    t.Requires<engine::Animator>().Requires<engine::AudioSource>();
}

void Screwdriver::Use(Equipable&) {
    SetTrigger("use");
    PlayOnce(actionSound);
    CheckForScrews();
}

void Screwdriver::CheckForScrews() {
    engine::RaycastHit hit;
    if (!CastFromView(screwsLayer, hit)) return;
    engine::SceneObject& struck = hit.collider->gameObject();
    // Tag and Screw must both sit on the struck object itself; one that has switched to another
    // tag is passed over.
    if (!struck.CompareTag(InteractElement::INTERACTABLE_TAG)) return;
    if (Screw* screw = struck.GetComponent<Screw>()) screw->Unscrew();
}

ZV_COMPONENT(Screwdriver, Equipment)
