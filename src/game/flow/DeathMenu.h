#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/IDeathMenu.h"
#include "game/Player.h"
#include "ui/Window.h"

// The death window ("you-are-dead"): when a kill begins the death camera takes over, the rig goes
// off and open panels close; its retry button spends a life (once per death).
class DeathMenu final : public Window, public IDeathMenu {
public:
    static void Reflect(engine::TypeBuilder<DeathMenu>& t);

    engine::Ref<engine::SceneObject> deathCamera;
    engine::Ref<engine::SceneObject> padlockUI;
    engine::Ref<engine::SceneObject> notesUI;
    engine::Ref<engine::SceneObject> hidingUI;
    engine::Ref<engine::SceneObject> bedDeathCamera;
    engine::Ref<Player> player;

    void Prepare() override;
    void SetBedDeathCamera() override;
    void ToggleElementStates(bool disable);
    // The retry of this death: true the first time after a death, false for any later tap.
    bool TakeRetry();
    // After the continue: the player's own view and controls work again, whatever the death
    // left behind (a hiding spot's camera, a controller a panel had frozen).
    void RestorePlayer();

private:
    bool _retryTaken = true;
};
