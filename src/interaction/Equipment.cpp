#include "interaction/Equipment.h"

#include "engine/core/Engine.h"
#include "game/Player.h"

void Equipment::Reflect(engine::TypeBuilder<Equipment>& t) { t.Field("grabSound", &Equipment::grabSound); }

void Equipment::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    engine::SceneObject* rig = engine::Engine::Current().FindWithTag("PlayerController");
    player = rig ? rig->GetComponent<Player>() : nullptr;
}

ZV_COMPONENT(Equipment, engine::Component)
