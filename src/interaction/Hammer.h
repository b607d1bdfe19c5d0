#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/scene/LayerSet.h"
#include "interaction/Equipment.h"

class Breakable;

// The hammer in a hand: each tap swings it ("attack"), and a breakable thing straight ahead
// within reach falls apart 0.4 s later. The swing's sound comes from the animation.
class Hammer final : public Equipment {
public:
    static void Reflect(engine::TypeBuilder<Hammer>& t);

    static constexpr double BREAK_DELAY = 0.4;

    engine::AudioClip swingSound;
    engine::AudioClip breakSound;
    engine::LayerSet breakableLayer;  // what the swing can hit

    void Use(Equipable& equipable) override;
    // Called by the swing animation.
    void PlayHammerSound();

private:
    void CheckBreakable();
    engine::Sequence BreakTarget(engine::Ref<Breakable> target);
};
