#include "ai/states/BedGrabState.h"

#include "ai/EnemyAI.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "ui/WindowManager.h"

void BedGrabState::Initialize() {
    ai->SetSightActive(false);
    ai->body().SetTrigger("bedkill");
    ai->agent().SetEnabled(false);
    // The body turns to the camera the player looks through (the bed's own, as a rule).
    engine::Transform* body = ai->realTransform.Get();
    if (engine::Camera* camera = engine::Camera::current(); body && camera) {
        const engine::Vec3 eye = camera->transform().position();
        body->LookAt(engine::Vec3(eye.x, body->position().y, eye.z));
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
