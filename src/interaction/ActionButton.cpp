/*
 * Carries out one press: push animation, sound, action list, then the tag is cleared. Start caches
 * the Animator and the AudioSource; either may be missing and the actions still run.
 */
#include "interaction/ActionButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void ActionButton::Reflect(engine::TypeBuilder<ActionButton>& t) {
    t.Field("buttonSound", &ActionButton::buttonSound);
    t.Field("action", &ActionButton::action);
    t.SetsAnimatorParam("push", engine::AnimatorParamKind::Trigger);
}

void ActionButton::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    anim = GetComponent<engine::Animator>();
}

void ActionButton::HandleInteraction(Player&) {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("push");
    if (engine::AudioSource* source = audioSource.Get())
        source->PlayOneShot(buttonSound);
    else
        engine::Log::Warn("{}: no AudioSource for the button sound", path());
    action.Invoke();
    // Comes after the actions, so a tag they give this object is overwritten.
    gameObject().SetTag(UNTAGGED);
}

ZV_COMPONENT(ActionButton, InteractElement)
