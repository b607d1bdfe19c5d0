/*
 * Registers one operation for scene actions, ReloadScene, which passes the active scene's own name
 * back to LoadScene.
 */
#include "ui/menus/MenuEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

void MenuEvents::Reflect(engine::TypeBuilder<MenuEvents>& t) {
    t.Op("ReloadScene", &MenuEvents::ReloadScene);
}

void MenuEvents::ReloadScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

ZV_COMPONENT(MenuEvents, engine::Component)
