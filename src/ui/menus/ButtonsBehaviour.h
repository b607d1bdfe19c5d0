#pragma once
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// The handlers behind the menus' buttons (the main menu, its options and difficulty picker, the
// sensitivity settings, the in-game pause menu, retry and quit). Each ends with a native advert
// request; without an advertising front (a game scene started on its own) a handler still does
// its own work and says once that it went without the advert.
class ButtonsBehaviour final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ButtonsBehaviour>& t);

    std::string gameScene = "ZevivorIdada";  // read by nobody: the loading scene names what follows
    std::string mainMenuScene = "MainMenu";
    std::string loadingScene = "Loading";

    void OnClickPlay();
    void OnClickSettings();
    void OnClickReturn();
    void OnClickSensitivity();
    void OnClickReturnSensitivity();
    void GoToLoadingScreen(bool chickenMode);
    // The death window's retry: one life spent and the continue decided, once per death.
    void OnClickRetry();
    void OnClickQuit();
    // The pause menu: game time stops when it runs at exactly 1, and starts again from exactly 0.
    void OnClickGameSettings();
    void OnClickBackToGame();
    void OnClickGameQuit();

private:
    static void NativeRequest(const char* handler);
};
