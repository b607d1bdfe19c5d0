/*
 * Adds charge to the flashlight in hand and then puts the battery away. HandleInteraction refuses
 * a bad charge and picks the hand, updateBatteryTime fills the meter, and LoadBattery plays the
 * sound and schedules Unactive. With no flashlight out or a full meter, the player gets a message
 * and the battery stays.
 */
#include "interaction/Battery.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "interaction/Flashlight.h"
#include "ui/Message.h"

void Battery::Reflect(engine::TypeBuilder<Battery>& t) {
    t.Field("armFlashlightR", &Battery::armFlashlightR).Required();
    t.Field("armFlashlightL", &Battery::armFlashlightL).Required();
    t.Field("batteryCharge", &Battery::batteryCharge).Range(0, 1).Unit("full meters");
    t.Field("batterySound", &Battery::batterySound);
    t.Op("Unactive", &Battery::Unactive);
}

void Battery::Start() {
    audioSource = GetComponent<engine::AudioSource>();
}

// The charge is tested for being finite as well, since NaN would pass the comparison with 0.
void Battery::HandleInteraction(Player&) {
    // The scene cannot hold such a charge; code that sets one finds it refused here.
    if (!std::isfinite(batteryCharge) || batteryCharge < 0.0f) {
        engine::Log::Error("{}: a battery charge of {} loads nothing", path(), batteryCharge);
        return;
    }
    if (engine::SceneObject* left = armFlashlightL.Get(); left && left->activeSelf())
        updateBatteryTime(batteryCharge, *left);
    else if (engine::SceneObject* right = armFlashlightR.Get(); right && right->activeSelf())
        updateBatteryTime(batteryCharge, *right);
    else
        Message::Show("我需要一个手电筒来用这个");
}

void Battery::updateBatteryTime(float charge, engine::SceneObject& armFlashlight) {
    auto* flashlight = armFlashlight.GetComponent<Flashlight>();
    if (!flashlight) throw std::logic_error(armFlashlight.path() + " has no Flashlight");
    const float fill = flashlight->GetBatteryFillAmount();
    // Only a meter at exactly 1 keeps the battery; at 0.99 it is still spent.
    if (fill == 1.0f) {
        Message::Show("电池已满");
        return;
    }
    // A fill of 0.7 plus a charge of 0.5 is cut from 1.2 to 1 and the surplus is lost.
    flashlight->SetBatteryFillAmount(std::min(1.0f, fill + charge));
    LoadBattery();
}

void Battery::LoadBattery() {
    engine::AudioSource::PlayOptional(audioSource.Get(), batterySound);
    // The delay keeps the object active for the sound, as its AudioSource sits on the object that
    // Unactive switches off.
    CallLater("Unactive", 0.3);
}

void Battery::Unactive() {
    gameObject().SetActive(false);
}

ZV_COMPONENT(Battery, InteractElement)
