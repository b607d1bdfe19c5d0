/*
 * Asks the concrete mode for its values through the virtual getters and hands them to the
 * settings, with the battery time converted from int to float.
 */
#include "game/BaseGameMode.h"

#include "game/Settings.h"

void BaseGameMode::SetSettingsValues(Settings& settings) {
    settings.SetLives(Lives());
    settings.SetFlashlightBatteryTime(static_cast<float>(FlashlightBatteryTime()));
    settings.SetAI_ChaseState_AnimationSpeed(AI_ChaseState_AnimationSpeed());
    settings.SetAI_ChaseState_MovementSpeed(AI_ChaseState_MovementSpeed());
}
