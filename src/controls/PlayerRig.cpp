/*
 * Looks both objects up by tag on each call, keeping nothing.
 */
#include "controls/PlayerRig.h"

#include "engine/core/Engine.h"

engine::SceneObject* PlayerRig::Root() {
    return engine::Engine::Current().FindWithTag(ROOT_TAG);
}

engine::SceneObject* PlayerRig::Body() {
    return engine::Engine::Current().FindWithTag(BODY_TAG);
}
