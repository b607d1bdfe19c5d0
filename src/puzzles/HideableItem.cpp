/*
 * Runs the player's stay in a hiding spot, from the moment the interaction puts them inside until
 * a second full hold or death ends it. Hide switches the player and controls off, the spot's
 * camera on, and starts a sequence that watches the button. Expose undoes all of this.
 */
#include "puzzles/HideableItem.h"

#include "controls/InputControl.h"
#include "controls/PlayerRig.h"
#include "engine/core/Time.h"
#include "game/Player.h"

void HideableItem::Reflect(engine::TypeBuilder<HideableItem>& t) {
    t.Field("killHiddenSpot", &HideableItem::killHiddenSpot).Required();
    t.Field("hidingCamera", &HideableItem::hidingCamera).Required();
    t.Field("isBed", &HideableItem::isBed);
    t.Field("hidingUI", &HideableItem::hidingUI).Required();
    t.State("isCastingComplete", &HideableItem::isCastingComplete);
    t.ReadOnlyState("hidden", &HideableItem::hidden);
    t.Op("Hide", &HideableItem::Hide);
    t.Op("Expose", &HideableItem::Expose);
}

void HideableItem::Start() {
    castTime = 1.0f;
    if (engine::SceneObject* camera = hidingCamera.Get()) camera->SetActive(false);
}

void HideableItem::FillHidingUIBar() {
    engine::gui::Image* bar = hidingUI.Get();
    if (!bar) return;
    if (!bar->gameObject().activeSelf()) bar->gameObject().SetActive(true);
    // Adds this frame's share of the hold: with a cast time of 1 s, a frame of 0.02 s adds 0.02,
    // so about 50 frames fill the bar.
    bar->SetFillAmount(bar->fillAmount() + engine::Time::deltaTime() / castTime);
    if (bar->fillAmount() >= 1.0f) {
        // The flag outlasts the reset of the bar, so the caller can still see that the hold was
        // completed.
        isCastingComplete = true;
        ResetHidingUIBar();
    }
}

void HideableItem::ResetHidingUIBar() {
    engine::gui::Image* bar = hidingUI.Get();
    if (!bar) return;
    bar->gameObject().SetActive(false);
    bar->SetFillAmount(0.0f);
}

void HideableItem::HandleInteraction(Player& player) {
    // Set before Hide, which searches for a player only when none is known.
    _player = &player;
    Hide();
    player.SetHiddenSpot(killHiddenSpot.Get());
}

void HideableItem::Hide() {
    if (!_player.Get()) _player = PlayerRig::Find<Player>();
    if (Player* player = _player.Get()) player->Disable();
    if (engine::SceneObject* camera = hidingCamera.Get()) camera->SetActive(true);
    // A flag left true by an earlier hold would let the player out on the first frame the button
    // is held.
    isCastingComplete = false;
    _hidden = true;
    InputControl::ToggleControls(false);
    StartSequence("CheckInput", CheckInput());
}

engine::Sequence HideableItem::CheckInput() {
    for (;;) {
        if (InputControl::IsCasting()) {
            FillHidingUIBar();
            if (isCastingComplete) {
                Expose();
                co_return;
            }
        } else {
            // Letting go empties the bar, so leaving takes one unbroken hold.
            ResetHidingUIBar();
        }
        co_await engine::EndOfFrame();
    }
}

void HideableItem::Expose() {
    // Needed when Expose is called as an operation, since the sequence would otherwise keep
    // watching the button outside.
    StopSequence("CheckInput");
    if (Player* player = _player.Get()) player->Enable();
    if (engine::SceneObject* camera = hidingCamera.Get()) camera->SetActive(false);
    isCastingComplete = false;
    _hidden = false;
    InputControl::ToggleControls(true);
}

void HideableItem::LeaveAfterDeath() {
    // Unlike Expose, this leaves the player and the controls switched off. The bar is cleared
    // because death can come in the middle of a hold.
    StopSequence("CheckInput");
    ResetHidingUIBar();
    if (engine::SceneObject* camera = hidingCamera.Get()) camera->SetActive(false);
    isCastingComplete = false;
    _hidden = false;
}

ZV_COMPONENT(HideableItem, InteractElement)
