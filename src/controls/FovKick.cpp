/*
 * Stores a camera with its starting field of view, zero for null.
 */
#include "controls/FovKick.h"

void FovKick::Setup(engine::Camera* camera) {
    _camera = camera;
    _originalFov = camera ? camera->fieldOfView : 0.0f;
}
