/*
 * Turns a press of Escape into OnClickBackToGame or OnClickGameSettings, depending on which
 * windows are active.
 */
#include "ui/menus/PauseOnEscape.h"

#include "engine/input/Input.h"
#include "ui/WindowManager.h"

void PauseOnEscape::Reflect(engine::TypeBuilder<PauseOnEscape>& t) {
    t.Field("buttons", &PauseOnEscape::buttons).Required();
    t.Field("pauseWindows", &PauseOnEscape::pauseWindows).MinCount(1);
}

void PauseOnEscape::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    ButtonsBehaviour* b = buttons.Get();
    if (!b) return;
    // The return inside matters: OnClickBackToGame closes the windows, so AnyOpen could then be
    // false and the same press would pause again.
    for (const engine::Ref<engine::SceneObject>& w : pauseWindows)
        if (const engine::SceneObject* window = w.Get(); window && window->activeSelf()) {
            b->OnClickBackToGame();
            return;
        }
    if (!WindowManager::AnyOpen()) b->OnClickGameSettings();
}

ZV_COMPONENT(PauseOnEscape, engine::Component)
