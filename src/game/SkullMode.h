/*
 * Supplies the hard values through the same getters as ChickenMode: 1 life, battery time 25,
 * animation speed 1.0 and movement speed 9.0, against 3, 50, 0.8 and 7.5 there.
 */
#pragma once
#include "game/BaseGameMode.h"

// The hard difficulty: one life, half the battery, a faster chase.
class SkullMode final : public BaseGameMode {
protected:
    int Lives() const override { return _lives; }
    int FlashlightBatteryTime() const override { return _flashlightBatteryTime; }
    float AI_ChaseState_AnimationSpeed() const override { return _ai_ChaseState_AnimationSpeed; }
    float AI_ChaseState_MovementSpeed() const override { return _ai_ChaseState_MovementSpeed; }

    int _lives = 1;
    int _flashlightBatteryTime = 25;
    float _ai_ChaseState_AnimationSpeed = 1.0f;
    float _ai_ChaseState_MovementSpeed = 9.0f;
};
