/*
 * A tap starts the swing and casts the view ray at once; a target found then is broken by a
 * sequence after a delay. Turning away during the swing doesn't spare it, and the swing plays even
 * when nothing is hit.
 */
#include "interaction/Hammer.h"

#include "engine/physics/Collider.h"
#include "interaction/Breakable.h"
#include "interaction/InteractElement.h"

void Hammer::Reflect(engine::TypeBuilder<Hammer>& t) {
    t.Field("swingSound", &Hammer::swingSound);
    t.Field("breakSound", &Hammer::breakSound);
    t.Field("breakableLayer", &Hammer::breakableLayer);
    t.Op("PlayHammerSound", &Hammer::PlayHammerSound);
    t.SetsAnimatorParam("attack", engine::AnimatorParamKind::Trigger);
    t.Requires<engine::Animator>().Requires<engine::AudioSource>();
}

void Hammer::Use(Equipable&) {
    SetTrigger("attack");
    CheckBreakable();
}

void Hammer::CheckBreakable() {
    engine::RaycastHit hit;
    if (!CastFromView(breakableLayer, hit)) return;
    engine::SceneObject& struck = hit.collider->gameObject();
    // Being on a breakable layer isn't enough: the object carrying the collider also needs the
    // interactable tag and a Breakable.
    if (!struck.CompareTag(InteractElement::INTERACTABLE_TAG)) return;
    if (Breakable* target = struck.GetComponent<Breakable>())
        StartSequence("BreakTarget", BreakTarget(target));
}

engine::Sequence Hammer::BreakTarget(engine::Ref<Breakable> target) {
    co_await engine::Wait(BREAK_DELAY);
    // Gone in the meantime (a scene change, an action list): nothing left to break.
    Breakable* board = target.Get();
    if (!board) co_return;
    board->Break();
    // Played only after a real break, so a miss or a vanished target makes no such sound.
    PlayOnce(breakSound);
}

void Hammer::PlayHammerSound() {
    PlayOnce(swingSound);
}

ZV_COMPONENT(Hammer, Equipment)
