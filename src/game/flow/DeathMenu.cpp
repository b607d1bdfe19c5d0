/*
 * Switches between the death view and the player's own view. Prepare grants one retry and turns
 * the death view on; ToggleElementStates(false) turns it off again, and RestorePlayer follows once
 * the rig is active. SetBedDeathCamera only redirects deathCamera; the camera object itself is
 * switched by the next ToggleElementStates.
 */
#include "game/flow/DeathMenu.h"

#include "puzzles/HideableItem.h"

void DeathMenu::Reflect(engine::TypeBuilder<DeathMenu>& t) {
    t.Field("deathCamera", &DeathMenu::deathCamera).Required();
    t.Field("padlockUI", &DeathMenu::padlockUI);
    t.Field("notesUI", &DeathMenu::notesUI);
    t.Field("hidingUI", &DeathMenu::hidingUI);
    t.Field("bedDeathCamera", &DeathMenu::bedDeathCamera);
    t.Field("player", &DeathMenu::player).Required();
    t.Op("Prepare", &DeathMenu::Prepare);
    t.Op("SetBedDeathCamera", &DeathMenu::SetBedDeathCamera);
    t.Op("ToggleElementStates", &DeathMenu::ToggleElementStates);
}

void DeathMenu::Prepare() {
    // The flag starts out true, so TakeRetry gives false until a death has been prepared.
    _retryTaken = false;
    ToggleElementStates(true);
    for (const engine::Ref<engine::SceneObject>& panel : {padlockUI, notesUI, hidingUI})
        if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
    // The player may have no hiding spot, and the HideableItem may sit on a parent of the spot;
    // without either there is nothing to stop.
    if (Player* p = player.Get())
        if (engine::Transform* spot = p->GetHiddenSpot())
            if (auto* item = spot->gameObject().GetComponentInParent<HideableItem>())
                item->StopAllSequences();
}

void DeathMenu::SetBedDeathCamera() {
    deathCamera = bedDeathCamera;
}

void DeathMenu::ToggleElementStates(bool disable) {
    if (disable) {
        if (engine::SceneObject* camera = deathCamera.Get()) camera->SetActive(true);
        if (Player* p = player.Get()) p->Disable();
        return;
    }
    Close();
    if (engine::SceneObject* camera = deathCamera.Get()) camera->SetActive(false);
    if (Player* p = player.Get()) p->Enable();
}

bool DeathMenu::TakeRetry() {
    if (_retryTaken) return false;
    _retryTaken = true;
    return true;
}

void DeathMenu::RestorePlayer() {
    Player* p = player.Get();
    if (!p) return;
    if (engine::Transform* spot = p->GetHiddenSpot())
        if (auto* item = spot->gameObject().GetComponentInParent<HideableItem>()) item->LeaveAfterDeath();
    // Throws if no active controller is found, so ToggleElementStates(false) must have enabled the
    // rig before.
    p->ToggleControllers(true);
}

ZV_COMPONENT(DeathMenu, Window)
