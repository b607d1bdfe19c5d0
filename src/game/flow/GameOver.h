#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// On the end-of-game screen: says the game is over and asks for the interstitial.
class GameOver final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GameOver>& t);
    void OnEnable() override;
};
