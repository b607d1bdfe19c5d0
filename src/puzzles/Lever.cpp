/*
 * Flips a lever and brings its lamp and puzzle along after it. A player's tap and a puzzle reset
 * both come in through Toggle, which starts the timed Flip sequence. Flip changes isActive first,
 * and its later steps read that field again after the waits.
 */
#include "puzzles/Lever.h"

#include "engine/render/MeshRenderer.h"
#include "puzzles/LeverMemoryPuzzle.h"

void Lever::Reflect(engine::TypeBuilder<Lever>& t) {
    t.Field("lightElement", &Lever::lightElement).Required();
    t.Field("greenLight", &Lever::greenLight);
    t.Field("redLight", &Lever::redLight);
    t.Field("leverSound", &Lever::leverSound);
    t.State("puzzleTurn", &Lever::puzzleTurn);
    t.State("isActive", &Lever::isActive);
    t.SetsAnimatorParam("toggle", engine::AnimatorParamKind::Trigger);
    t.Requires<engine::Animator>().Requires<engine::AudioSource>();
}

void Lever::Start() {
    _anim = GetComponent<engine::Animator>();
    _puzzle = gameObject().GetComponentInParent<LeverMemoryPuzzle>();
    _audioSource = GetComponent<engine::AudioSource>();
}

void Lever::HandleInteraction(Player&) {
    Toggle(false);
}

void Lever::Toggle(bool failure) {
    engine::AudioSource::PlayOptional(_audioSource.Get(), leverSound);
    StartSequence("Flip", Flip(failure));
}

engine::Sequence Lever::Flip(bool useRedLight) {
    // Changed before the waits, so the puzzle's isUp() checks see the new position while the lamp
    // still lags behind.
    isActive = !isActive;
    if (engine::Animator* a = _anim.Get()) a->SetTrigger("toggle");
    co_await engine::Wait(lightDelay);
    ChangeMaterial();
    // With the default lightDelay, a reset lever turns red at 0.5 s and goes out at 0.5 + 1.0 =
    // 1.5 s.
    if (useRedLight) co_await engine::Wait(1.0);
    if (engine::SceneObject* lamp = lightElement.Get()) lamp->SetActive(isActive);
    // A lever going down reports nothing, so the levers lowered by a reset do not set off another
    // one.
    if (LeverMemoryPuzzle* puzzle = _puzzle.Get(); puzzle && isActive) puzzle->OnLeverActivated(puzzleTurn);
}

void Lever::ChangeMaterial() {
    engine::SceneObject* lamp = lightElement.Get();
    if (auto* r = lamp ? lamp->GetComponent<engine::MeshRenderer>() : nullptr)
        r->SetMaterial(isActive ? greenLight : redLight);
}

ZV_COMPONENT(Lever, InteractElement)
