#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/RegisteredInstance.h"
#include "engine/core/SceneObject.h"

class Settings;

// Survives scene loads; gives static access to the settings and decides how a run continues
// after a death.
class GameManager final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GameManager>& t);

    // The registered manager; made on an empty object of its own when there is none.
    static GameManager& Instance();
    static ::Settings& Settings();
    // The continue decision after the death window's retry.
    static void Retry();

    void OnCreate() override;

private:
    // For menus and playtests: Settings.SelectMode with a mode's value (Chicken 0, Skull 1).
    void SelectMode(int mode);
    static void MakeInstance();

    static inline engine::RegisteredInstance<GameManager> _instance{engine::InstancePolicy::NewestWins};
};
