#include "ui/menus/ButtonsBehaviour.h"

#include "ads/AdEmpty.h"
#include "engine/core/Log.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "game/flow/DeathMenu.h"
#include "ui/WindowManager.h"

void ButtonsBehaviour::Reflect(engine::TypeBuilder<ButtonsBehaviour>& t) {
    t.Op("OnClickRetry", &ButtonsBehaviour::OnClickRetry);
}

void ButtonsBehaviour::OnClickRetry() {
    // A second tap on the same death window spends nothing more.
    auto* menu = dynamic_cast<DeathMenu*>(&WindowManager::Find("you-are-dead"));
    if (menu && !menu->TakeRetry()) {
        engine::Log::Info("{}: this death's retry was taken already", path());
        return;
    }
    --Player::Lives;
    GameManager::Retry();
    if (AdEmpty* front = AdEmpty::Front("ButtonsBehaviour.OnClickRetry")) front->ADShowNative(true);
}

ZV_COMPONENT(ButtonsBehaviour, engine::Component)
