/*
 * Keeps one manager registered across scene loads and offers the current settings and the continue
 * decision to reflection. Instance makes the manager on demand and relies on OnCreate for the
 * registration. The difficulty values live in the Settings singleton and the lives left in
 * Player::Lives, so the read-only states above all reflect the selected mode, not the progress of
 * the run.
 */
#include "game/GameManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/Player.h"
#include "game/Settings.h"
#include "ui/WindowManager.h"

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Op("SelectMode", &GameManager::SelectMode);
    t.StaticOp("Instance", &GameManager::MakeInstance);
    t.StaticOp("Retry", &GameManager::Retry);
    // The settings as GameManager.Settings gives them, for playtests to read.
    using S = ::Settings;
    t.ReadOnlyState("Mode", [](const GameManager&) { return static_cast<int>(S::Instance().Mode()); });
    t.ReadOnlyState("Lives", [](const GameManager&) { return S::Instance().Lives(); });
    t.ReadOnlyState("FlashlightBatteryTime",
                    [](const GameManager&) { return S::Instance().FlashlightBatteryTime(); });
    t.ReadOnlyState("AI_ChaseState_AnimationSpeed",
                    [](const GameManager&) { return S::Instance().AI_ChaseState_AnimationSpeed(); });
    t.ReadOnlyState("AI_ChaseState_MovementSpeed",
                    [](const GameManager&) { return S::Instance().AI_ChaseState_MovementSpeed(); });
}

void GameManager::SelectMode(int mode) {
    // The Part's own entry: any value but 0 and 1 raises "GameMode not valid".
    ::Settings::Instance().SelectMode(static_cast<::Settings::GameModes>(mode));
}

void GameManager::MakeInstance() {
    Instance();
}

GameManager& GameManager::Instance() {
    if (!_instance) {
        engine::Engine& e = engine::Engine::Current();
        // AddComponent has to run OnCreate before it returns: the check below looks at the
        // registration, not at the component just added.
        e.activeScene().CreateObject("GameManager").AddComponent<GameManager>();
        // Its creation hook registers it; an object that could not come to life would not.
        if (!_instance) throw std::logic_error("GameManager could not be created in the active scene");
    }
    return *_instance.Get();
}

::Settings& GameManager::Settings() {
    // The leading :: is needed, because inside this class plain Settings names this method and not
    // the type.
    return ::Settings::Instance();
}

void GameManager::OnCreate() {
    _instance.Register(*this);
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void GameManager::Retry() {
    // At 0 lives the Loading scene is loaded; from 1 life up, the window opens that shows the
    // count and later resumes the run.
    if (Player::Lives < 1) {
        engine::SceneManager::LoadScene("Loading");
        return;
    }
    WindowManager::Open("lifes-left");
}

ZV_COMPONENT(GameManager, engine::Component)
