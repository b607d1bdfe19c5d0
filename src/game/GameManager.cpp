#include "game/GameManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/Player.h"
#include "game/Settings.h"
#include "ui/WindowManager.h"

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Op("SelectMode", &GameManager::SelectMode);
}

void GameManager::SelectMode(const std::string& mode) {
    ::Settings::Instance().SelectMode(::Settings::ParseMode(mode));
}

GameManager& GameManager::Instance() {
    if (!_instance) {
        engine::Engine& e = engine::Engine::Current();
        e.activeScene().CreateObject("GameManager").AddComponent<GameManager>();
        // Its creation hook registers it; an object that could not come to life would not.
        if (!_instance) throw std::logic_error("GameManager could not be created in the active scene");
    }
    return *_instance.Get();
}

::Settings& GameManager::Settings() {
    return ::Settings::Instance();
}

void GameManager::OnCreate() {
    _instance.Register(*this);
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void GameManager::Retry() {
    if (Player::Lives < 1) {
        engine::SceneManager::LoadScene("Loading");
        return;
    }
    WindowManager::Open("lifes-left");
}

ZV_COMPONENT(GameManager, engine::Component)
