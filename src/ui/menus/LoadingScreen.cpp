#include "ui/menus/LoadingScreen.h"

#include "engine/core/Engine.h"

void LoadingScreen::Reflect(engine::TypeBuilder<LoadingScreen>& t) {
    t.Field("nextSceneName", &LoadingScreen::nextSceneName).Required();
    t.State("isLoaded", &LoadingScreen::isLoaded);
}

// The load itself happens at the end of the frame, after every update.
void LoadingScreen::Update() {
    if (isLoaded) return;
    isLoaded = true;
    engine::SceneManager::LoadScene(nextSceneName);
}

ZV_COMPONENT(LoadingScreen, engine::Component)
