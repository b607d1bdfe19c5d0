/*
 * Each time its object is enabled, logs the end of the game and, if AdEmpty::Front yields one,
 * asks it for an ad.
 */
#include "game/flow/GameOver.h"

#include "ads/AdEmpty.h"
#include "engine/core/Log.h"

void GameOver::Reflect(engine::TypeBuilder<GameOver>& t) {
    (void)t;
}

void GameOver::OnEnable() {
    engine::Log::GameInfo("游戏结束");
    if (AdEmpty* front = AdEmpty::Front("GameOver")) front->ADShowChaPing();
}

ZV_COMPONENT(GameOver, engine::Component)
