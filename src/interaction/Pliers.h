#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/scene/LayerSet.h"
#include "interaction/Equipment.h"

// The pliers in a hand: each tap snaps them ("use"), and a cable straight ahead within reach is
// cut at once. The cut's sound comes from the animation.
class Pliers final : public Equipment {
public:
    static void Reflect(engine::TypeBuilder<Pliers>& t);

    engine::AudioClip cutSound;
    engine::LayerSet breakableLayer;  // what the pliers can reach

    void Use(Equipable& equipable) override;
    // Called by the snap animation.
    void PlayCutSound();

private:
    void CheckCable();
};
