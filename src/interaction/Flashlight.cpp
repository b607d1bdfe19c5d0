#include "interaction/Flashlight.h"

#include "engine/core/Time.h"
#include "game/Settings.h"

void Flashlight::Reflect(engine::TypeBuilder<Flashlight>& t) {
    t.Field("flashLight", &Flashlight::flashLight).Required();
    t.Field("soundFlashlight", &Flashlight::soundFlashlight);
    t.Field("flashLightObject", &Flashlight::flashLightObject).Required();
    t.Field("battery", &Flashlight::battery);
    t.Field("batteryUI", &Flashlight::batteryUI).Required();
    t.State("isActive", &Flashlight::isActive);
    t.State("batteryTime", &Flashlight::batteryTime);
    t.Requires<engine::AudioSource>();
}

void Flashlight::Start() {
    Equipment::Start();
    isActive = true;
    batteryTime = Settings::Instance().FlashlightBatteryTime();
}

// Replaces the tools' common enable step: no icon and no grab sound of its own.
void Flashlight::OnEnable() {
    if (engine::SceneObject* meter = battery.Get()) meter->SetActive(true);
    StartSequence("CheckBatteryLife", CheckBatteryLife());
}

void Flashlight::OnDisable() {
    if (engine::SceneObject* meter = battery.Get()) meter->SetActive(false);
}

float Flashlight::GetBatteryFillAmount() const {
    const engine::gui::Image* meter = batteryUI.Get();
    return meter ? meter->fillAmount() : 0.0f;
}

void Flashlight::SetBatteryFillAmount(float fillAmount) {
    if (engine::gui::Image* meter = batteryUI.Get()) meter->SetFillAmount(fillAmount);
}

void Flashlight::Shine(bool on) {
    isActive = on;
    if (engine::Light* light = flashLight.Get()) light->SetEnabled(on);
    if (engine::SceneObject* beam = flashLightObject.Get()) beam->SetActive(on);
}

engine::Sequence Flashlight::CheckBatteryLife() {
    for (;;) {
        if (isActive && batteryTime > 0.0f) {
            // The level is counted in double beside the meter's float, so 30,000 frames of drain
            // end on the frame they should; a battery (or anything else) writing the meter wins.
            const float shown = GetBatteryFillAmount();
            if (static_cast<float>(_level) != shown) _level = shown;
            _level -=
                static_cast<double>(engine::Time::deltaTime()) / (static_cast<double>(batteryTime) * 10.0);
            SetBatteryFillAmount(static_cast<float>(_level));
            if (_level <= 0.0) Shine(false);
        }
        co_await engine::EndOfFrame();
    }
}

void Flashlight::Use(Equipable&) {
    Shine(!isActive);
    PlayOnce(soundFlashlight);
}

ZV_COMPONENT(Flashlight, Equipment)
