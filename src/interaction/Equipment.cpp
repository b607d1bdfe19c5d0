/*
 * Common base of the hand tools: enabling the model shows its icon and plays the grab sound, and
 * each frame the hand buttons are polled and passed to the subclass's Use. Subclasses also get
 * helpers for the view ray, animation triggers and sounds. These rely on references filled in
 * Start, so a subclass that overrides Start has to call this one as well.
 */
#include "interaction/Equipment.h"

#include "controls/InputControl.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/Player.h"
#include "interaction/HandEquipment.h"
#include "interaction/Inventory.h"

void Equipment::Reflect(engine::TypeBuilder<Equipment>& t) {
    t.Field("icon", &Equipment::icon);
    t.Field("handButton", &Equipment::handButton);
    t.Field("grabSound", &Equipment::grabSound);
}

void Equipment::Start() {
    _body = gameObject().GetComponentInParent<engine::CharacterMover>();
    audioSource = GetComponent<engine::AudioSource>();
    animator = GetComponent<engine::Animator>();
    player = PlayerRig::Find<Player>();
}

void Equipment::OnEnable() {
    // Without an icon the whole step is skipped, grab sound included.
    if (!icon) return;
    if (engine::gui::Image* button = handButton.Get()) {
        button->sprite = icon;
        button->SetEnabled(true);
    } else {
        engine::Log::Warn("{}: no handButton to show the icon on", path());
    }
    // The model can be enabled before Start has filled the source, so it is looked up here if
    // still missing.
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audioSource.Get())
        source->PlayOneShot(grabSound);
    else
        engine::Log::Warn("{}: no AudioSource for the grab sound", path());
}

void Equipment::Update() {
    Player* owner = player.Get();
    Inventory* inventory = owner ? owner->GetInventory() : nullptr;
    if (!inventory) return;
    // Tested separately, so both hands can act in the same frame.
    if (InputControl::IsUsingRightHand()) UseFrom(inventory->Right());
    if (InputControl::IsUsingLeftHand()) UseFrom(inventory->Left());
}

void Equipment::UseFrom(HandEquipment& hand) {
    // The tool sees taps for both hands; this drops those for a hand that holds another tool.
    if (hand.GetEquipment() != this) return;
    if (Equipable* held = hand.GetEquipable()) Use(*held);
}

bool Equipment::CastFromView(uint32_t mask, engine::RaycastHit& hit) const {
    const engine::Camera* camera = engine::Camera::main();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    // A missing camera or physics world counts as a miss. Callers should read hit only after true.
    if (!camera || !physics) return false;
    const engine::Transform& view = camera->transform();
    if (!physics->Raycast(view.position(), view.forward(), hit, TOOL_REACH, mask,
                          engine::QueryTriggerInteraction::UseGlobal, _body.Get()))
        return false;
    engine::Log::GameInfo("{}", hit.gameObject()->name());
    return true;
}

void Equipment::SetTrigger(const char* name) {
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(name);
    } else if (!_saidNoAnimator) {
        // One flag covers all triggers, so only the first name asked for is logged.
        _saidNoAnimator = true;
        engine::Log::Error("{}: no Animator to play the tool's \"{}\"", path(), name);
    }
}

void Equipment::PlayOnce(const engine::AudioClip& clip) {
    // Checked before the source, so an unset clip is never reported as a missing AudioSource.
    if (clip.empty()) return;
    if (engine::AudioSource* source = audioSource.Get()) {
        source->PlayOneShot(clip);
    } else if (!_saidNoAudioSource) {
        _saidNoAudioSource = true;
        engine::Log::Error("{}: no AudioSource to play {}", path(), clip.name);
    }
}

ZV_COMPONENT(Equipment, engine::Component)
