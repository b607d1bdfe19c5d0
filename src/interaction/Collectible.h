#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/InteractElement.h"
#include "interaction/SkullsBag.h"

// A collectible hidden in the house (a skull or a chicken): triggered, it counts once in its
// bag and vanishes 0.2 s later.
class Collectible final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<Collectible>& t);

    engine::Ref<SkullsBag> bag;
    engine::AudioClip grabSound;
    bool taken = false;
    engine::Ref<engine::AudioSource> audioSource;

    static constexpr double VANISHES_AFTER = 0.2;

    void Start() override;
    void HandleInteraction(Player& player) override;

private:
    void DisableObject();
};
