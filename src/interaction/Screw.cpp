/*
 * Answers a bare hand with a message and comes out through Unscrew, which also tells the owning
 * item to check its screws. Start looks up the owner and components once; a missing owner or
 * animation is logged, and Unscrew skips it.
 */
#include "interaction/Screw.h"

#include "engine/core/Log.h"
#include "interaction/ScrewedItem.h"
#include "ui/Message.h"

void Screw::Reflect(engine::TypeBuilder<Screw>& t) {
    t.State("isScrewed", &Screw::isScrewed);
    t.Field("screwedSound", &Screw::screwedSound);
    t.Op("Unscrew", &Screw::Unscrew);
    t.Requires<engine::Animation>();
}

void Screw::Start() {
    _owner = gameObject().GetComponentInParent<ScrewedItem>();
    _anim = GetComponent<engine::Animation>();
    _audioSource = GetComponent<engine::AudioSource>();
    if (!_owner) engine::Log::Error("{}: a Screw with no ScrewedItem above it holds nothing", path());
    if (!_anim) engine::Log::Error("{}: a Screw with no Animation does not turn", path());
}

void Screw::HandleInteraction(Player&) {
    Message::Show("需要一个工具来打开它。");
}

void Screw::Unscrew() {
    if (engine::Animation* anim = _anim.Get()) anim->Play();
    // Cleared before CheckScrews runs, so this screw already counts as out during that check.
    isScrewed = false;
    if (ScrewedItem* item = _owner.Get()) item->CheckScrews();
    engine::AudioSource::PlayOptional(_audioSource.Get(), screwedSound);
}

ZV_COMPONENT(Screw, InteractElement)
