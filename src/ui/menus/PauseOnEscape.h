#pragma once
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "ui/menus/ButtonsBehaviour.h"

// The desktop's way to the pause menu: Escape opens it (as the pause button does); while one of
// the pause menu's windows is open, it goes back to the game. Over any other window (the death
// window) it does nothing.
class PauseOnEscape final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PauseOnEscape>& t);

    engine::Ref<ButtonsBehaviour> buttons;
    std::vector<engine::Ref<engine::SceneObject>> pauseWindows;  // "options", "settings"

    void Update() override;
};
