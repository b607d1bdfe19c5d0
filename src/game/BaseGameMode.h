#pragma once
#include "game/IGameMode.h"

// Copies the four values a mode knows into the settings, in a fixed order.
class BaseGameMode : public IGameMode {
public:
    void SetSettingsValues(Settings& settings) override;

protected:
    virtual int Lives() const = 0;
    virtual int FlashlightBatteryTime() const = 0;
    virtual float AI_ChaseState_AnimationSpeed() const = 0;
    virtual float AI_ChaseState_MovementSpeed() const = 0;
};
