#pragma once
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

// Set up with the camera whose view a change to running would widen. The controller never
// starts a kick, so there is nothing more to it than remembering the camera and its view.
class FovKick {
public:
    void Setup(engine::Camera* camera);
    engine::Camera* camera() const { return _camera.Get(); }
    float originalFov() const { return _originalFov; }

private:
    engine::Ref<engine::Camera> _camera;
    float _originalFov = 0;
};
