#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// Opens the game's page in the phone's app store.
class RateGameButton final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RateGameButton>& t);

    static constexpr const char* PACKAGE_ID = "com.zevivor.game";
    static constexpr const char* STORE_ADDRESS = "market://details?id=";

    void OpenRateURL();
};
