#include "ai/states/BedGrabState.h"

#include "ai/EnemyAI.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "ui/WindowManager.h"

void BedGrabState::Initialize() {
    ai->SetSightActive(false);
    ai->body().SetTrigger("bedkill");
    ai->agent().SetEnabled(false);
    if (IDeathMenu* menu = ai->DeathMenuOf()) {
        menu->SetBedDeathCamera();
        menu->Prepare();
    }
    // The body turns to the main camera (the bed's death camera, as a rule).
    engine::Transform* body = ai->realTransform.Get();
    if (engine::Camera* camera = engine::Camera::main(); body && camera) {
        const engine::Vec3 eye = camera->transform().position();
        body->LookAt(engine::Vec3(eye.x, body->position().y, eye.z));
    } else if (body) {
        engine::Log::Warn("{}: no main camera to turn to for the bed grab", ai->path());
    }
    _timerBeforeUI = 0.0f;
}

void BedGrabState::Run() {
    // No "shown" flag: opening an open window again does nothing.
    _timerBeforeUI += engine::Time::deltaTime();
    if (_timerBeforeUI >= _totalWaitTime) WindowManager::Open("you-are-dead");
}

void BedGrabState::CleanUp() {
    ai->agent().SetEnabled(true);
    ai->SetSightActive(true);
}
