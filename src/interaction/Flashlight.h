#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/gui/Image.h"
#include "engine/render/Light.h"
#include "interaction/Equipment.h"

// The flashlight in a hand: a tap on its hand's button switches it. While it shines its battery,
// the fill of the on-screen meter, runs down (a full meter lasts batteryTime × 10 s); empty, it
// goes out. The beam's object (the light and the volume that stuns the enemy) exists only while
// it shines.
class Flashlight final : public Equipment {
public:
    static void Reflect(engine::TypeBuilder<Flashlight>& t);

    engine::Ref<engine::Light> flashLight;
    engine::AudioClip soundFlashlight;
    engine::Ref<engine::SceneObject> flashLightObject;
    engine::Ref<engine::SceneObject> battery;   // the meter
    engine::Ref<engine::gui::Image> batteryUI;  // its fill is the level
    bool isActive = false;
    float batteryTime = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Use(Equipable& equipable) override;
    float GetBatteryFillAmount() const;
    void SetBatteryFillAmount(float fillAmount);

private:
    void Shine(bool on);
    engine::Sequence CheckBatteryLife();
    double _level = 0.0;
};
