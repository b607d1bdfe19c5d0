/*
 * Carries out menu button presses by switching windows by key, changing game state or loading a
 * scene. Windows go through the static WindowManager, where an unregistered key throws, so the
 * rest of that handler, advert request included, does not run. Pausing keeps no flag here:
 * OnClickGameSettings and OnClickBackToGame share the engine's time scale as their state.
 */
#include "ui/menus/ButtonsBehaviour.h"

#include "ads/AdEmpty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "game/Settings.h"
#include "game/flow/DeathMenu.h"
#include "platform/OsServices.h"
#include "ui/WindowManager.h"

void ButtonsBehaviour::Reflect(engine::TypeBuilder<ButtonsBehaviour>& t) {
    t.Field("gameScene", &ButtonsBehaviour::gameScene);
    t.Field("mainMenuScene", &ButtonsBehaviour::mainMenuScene);
    t.Field("loadingScene", &ButtonsBehaviour::loadingScene);
    t.Op("OnClickPlay", &ButtonsBehaviour::OnClickPlay);
    t.Op("OnClickSettings", &ButtonsBehaviour::OnClickSettings);
    t.Op("OnClickReturn", &ButtonsBehaviour::OnClickReturn);
    t.Op("OnClickSensitivity", &ButtonsBehaviour::OnClickSensitivity);
    t.Op("OnClickReturnSensitivity", &ButtonsBehaviour::OnClickReturnSensitivity);
    t.Op("GoToLoadingScreen", &ButtonsBehaviour::GoToLoadingScreen);
    t.Op("OnClickRetry", &ButtonsBehaviour::OnClickRetry);
    t.Op("OnClickQuit", &ButtonsBehaviour::OnClickQuit);
    t.Op("OnClickGameSettings", &ButtonsBehaviour::OnClickGameSettings);
    t.Op("OnClickBackToGame", &ButtonsBehaviour::OnClickBackToGame);
    t.Op("OnClickGameQuit", &ButtonsBehaviour::OnClickGameQuit);
}

void ButtonsBehaviour::NativeRequest(const char* handler) {
    // The handler name goes along with the lookup; a null front means the request is skipped.
    if (AdEmpty* front = AdEmpty::Front(handler)) front->ADShowNative(true);
}

void ButtonsBehaviour::OnClickPlay() {
    WindowManager::Close("main-menu");
    WindowManager::Open("difficulty-picker");
    NativeRequest("ButtonsBehaviour.OnClickPlay");
}

void ButtonsBehaviour::OnClickSettings() {
    WindowManager::Open("options");
    WindowManager::Close("main-menu");
    NativeRequest("ButtonsBehaviour.OnClickSettings");
}

void ButtonsBehaviour::OnClickReturn() {
    WindowManager::Close("options");
    WindowManager::Open("main-menu");
    NativeRequest("ButtonsBehaviour.OnClickReturn");
}

void ButtonsBehaviour::OnClickSensitivity() {
    WindowManager::Close("options");
    WindowManager::Open("settings");
    NativeRequest("ButtonsBehaviour.OnClickSensitivity");
}

void ButtonsBehaviour::OnClickReturnSensitivity() {
    WindowManager::Open("options");
    WindowManager::Close("settings");
    NativeRequest("ButtonsBehaviour.OnClickReturnSensitivity");
}

void ButtonsBehaviour::GoToLoadingScreen(bool chickenMode) {
    // The mode is chosen before the load is requested, so it is in place by the time the loading
    // scene runs.
    Settings::Instance().SelectMode(chickenMode ? Settings::GameModes::Chicken : Settings::GameModes::Skull);
    NativeRequest("ButtonsBehaviour.GoToLoadingScreen");
    engine::SceneManager::LoadScene(loadingScene);
}

void ButtonsBehaviour::OnClickRetry() {
    // A second tap on the same death window spends nothing more.
    auto* menu = dynamic_cast<DeathMenu*>(&WindowManager::Find("you-are-dead"));
    // TakeRetry runs only if the window is a DeathMenu; with another type the cast gives null and
    // the retry goes ahead without the once-per-death check.
    if (menu && !menu->TakeRetry()) {
        engine::Log::Info("{}: this death's retry was taken already", path());
        return;
    }
    // The life is spent before Retry runs: with 3 lives left, Retry sees 2.
    --Player::Lives;
    GameManager::Retry();
    NativeRequest("ButtonsBehaviour.OnClickRetry");
}

void ButtonsBehaviour::OnClickQuit() {
    platform::OsServices::RequestQuit();
    NativeRequest("ButtonsBehaviour.OnClickQuit");
}

void ButtonsBehaviour::OnClickGameSettings() {
    WindowManager::Open("options");
    // A scale other than 1 is left alone, so slow motion at 0.5 stays 0.5 here and is not reset to
    // 1 on the way back.
    if (engine::Time::timeScale() == 1.0f) engine::Time::SetTimeScale(0.0f);
    NativeRequest("ButtonsBehaviour.OnClickGameSettings");
}

void ButtonsBehaviour::OnClickBackToGame() {
    // This closes the manager's whole list, not just "options" and "settings".
    WindowManager::CloseAll();
    if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(1.0f);
    NativeRequest("ButtonsBehaviour.OnClickBackToGame");
}

void ButtonsBehaviour::OnClickGameQuit() {
    // Leaving goes through the unpause first, because a time scale of 0 would otherwise still be
    // set when the main menu is loaded. That call makes its own native request, so quitting makes
    // two.
    OnClickBackToGame();
    NativeRequest("ButtonsBehaviour.OnClickGameQuit");
    // The front outlives the scene, so its loading panel comes down 4 s later in the menu.
    if (AdEmpty* front = AdEmpty::Instance()) {
        if (engine::SceneObject* panel = front->Loading1.Get())
            front->Loading(panel);
        else
            engine::Log::Warn("{}: the advertising front has no Loading1 panel to show", path());
    }
    engine::SceneManager::LoadScene(mainMenuScene);
}

ZV_COMPONENT(ButtonsBehaviour, engine::Component)
