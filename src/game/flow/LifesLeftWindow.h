#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/Player.h"
#include "game/flow/DeathMenu.h"
#include "ui/Window.h"

// "lifes-left": shows the lives that remain, and 3 s later puts the player back at the spawn
// point and the enemy back on patrol.
class LifesLeftWindow final : public Window {
public:
    static void Reflect(engine::TypeBuilder<LifesLeftWindow>& t);

    engine::Ref<DeathMenu> deathMenu;
    engine::Ref<Player> player;

    void Open() override;

private:
    void CloseContinueUI();
};
