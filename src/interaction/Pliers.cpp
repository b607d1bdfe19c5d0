#include "interaction/Pliers.h"

#include "engine/physics/Collider.h"
#include "interaction/Cable.h"

void Pliers::Reflect(engine::TypeBuilder<Pliers>& t) {
    t.Field("cutSound", &Pliers::cutSound);
    t.Field("breakableLayer", &Pliers::breakableLayer);
    t.Op("PlayCutSound", &Pliers::PlayCutSound);
    t.SetsAnimatorParam("use", engine::AnimatorParamKind::Trigger);
    t.Requires<engine::Animator>().Requires<engine::AudioSource>();
}

void Pliers::Use(Equipable&) {
    SetTrigger("use");
    CheckCable();
}

// Unlike the hammer's, no tag is asked for: a cable is cut wherever the pliers meet it.
void Pliers::CheckCable() {
    engine::RaycastHit hit;
    if (!CastFromView(breakableLayer, hit)) return;
    if (Cable* cable = hit.collider->gameObject().GetComponent<Cable>()) cable->Cut();
}

void Pliers::PlayCutSound() {
    PlayOnce(cutSound);
}

ZV_COMPONENT(Pliers, Equipment)
