/*
 * Supplies the easy values through the getters that BaseGameMode::SetSettingsValues calls: after
 * selection Settings holds 3 lives, battery time 50, chase animation speed 0.8 and chase movement
 * speed 7.5.
 */
#pragma once
#include "game/BaseGameMode.h"

// The easy difficulty: three lives, a long-lasting battery, a slower chase.
class ChickenMode final : public BaseGameMode {
protected:
    int Lives() const override { return _lives; }
    int FlashlightBatteryTime() const override { return _flashlightBatteryTime; }
    float AI_ChaseState_AnimationSpeed() const override { return _ai_ChaseState_AnimationSpeed; }
    float AI_ChaseState_MovementSpeed() const override { return _ai_ChaseState_MovementSpeed; }

    int _lives = 3;
    int _flashlightBatteryTime = 50;
    float _ai_ChaseState_AnimationSpeed = 0.8f;
    float _ai_ChaseState_MovementSpeed = 7.5f;
};
