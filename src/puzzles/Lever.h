#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/render/MaterialName.h"
#include "interaction/InteractElement.h"

class LeverMemoryPuzzle;

// A lever with a lamp: each trigger flips it at once, and half a second later its lamp lights
// green when it is up or goes out when it is down. Up, it tells its puzzle its place in the
// order.
class Lever final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<Lever>& t);

    engine::Ref<engine::SceneObject> lightElement;  // the lamp
    engine::MaterialName greenLight, redLight;
    int puzzleTurn = 0;
    engine::AudioClip leverSound;
    bool isActive = false;  // up
    float lightDelay = 0.5f;

    void Start() override;
    void HandleInteraction(Player& player) override;
    // `failure`: pushed down by a reset, the lamp shows red for a second before it goes out.
    void Toggle(bool failure);
    bool isUp() const { return isActive; }

private:
    engine::Sequence Flip(bool useRedLight);
    void ChangeMaterial();

    engine::Ref<engine::Animator> _anim;
    engine::Ref<LeverMemoryPuzzle> _puzzle;
    engine::Ref<engine::AudioSource> _audioSource;
};
