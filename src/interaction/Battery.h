#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/InteractElement.h"

// A battery lying in the house: triggered with a flashlight in hand, it tops the meter up (to
// full at most) and is spent whole. The left hand's flashlight is tried first.
class Battery final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<Battery>& t);

    engine::Ref<engine::SceneObject> armFlashlightR;
    engine::Ref<engine::SceneObject> armFlashlightL;
    float batteryCharge = 0.0f;
    engine::AudioClip batterySound;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    void HandleInteraction(Player& player) override;

private:
    void updateBatteryTime(float charge, engine::SceneObject& armFlashlight);
    void LoadBattery();
    void Unactive();
};
