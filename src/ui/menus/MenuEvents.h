#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// Scene actions of the menus that belong to no window.
class MenuEvents final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<MenuEvents>& t);

    // The active scene once more, by its name, as authored.
    void ReloadScene();
};
