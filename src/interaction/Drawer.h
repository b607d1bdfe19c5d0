#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "interaction/InteractElement.h"

// A drawer that slides out along its local depth when triggered, and back in at the next
// trigger. The slide eases in (a spherical step of frame time × 4 a frame) and stops within
// 1 cm of its target. A tap mid-slide turns it round at once; each tap's slide steps it, so a
// drawer tapped twice arrives sooner.
class Drawer final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<Drawer>& t);

    float oppenedZ = 0.4f;
    engine::AudioClip openingSound;
    bool opened = false;
    engine::Vec3 targetPosition{0};
    engine::Ref<engine::AudioSource> audioSource;

    static constexpr float ARRIVED = 0.01f;
    static constexpr float SPEED = 4.0f;

    void Start() override;
    void HandleInteraction(Player& player) override;

private:
    engine::Sequence MoveObject();
};
