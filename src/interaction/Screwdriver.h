#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/scene/LayerSet.h"
#include "interaction/Equipment.h"

// The screwdriver in a hand: each tap turns it ("use") with its sound, and turns out the screw
// straight ahead within reach.
class Screwdriver final : public Equipment {
public:
    static void Reflect(engine::TypeBuilder<Screwdriver>& t);

    engine::AudioClip actionSound;
    engine::LayerSet screwsLayer;  // what the screwdriver can reach

    void Use(Equipable& equipable) override;

private:
    void CheckForScrews();
};
