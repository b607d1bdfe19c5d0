#pragma once
// The player's rig as the rest of the game finds it: the root tagged "PlayerController" (which
// carries the player and the hands) and the body tagged "Player". The one place that looks it up.
#include "engine/core/SceneObject.h"

class PlayerRig {
public:
    static constexpr const char* ROOT_TAG = "PlayerController";
    static constexpr const char* BODY_TAG = "Player";

    static engine::SceneObject* Root();
    static engine::SceneObject* Body();
    // A component (or interface) on the rig's root, or null when there is no rig.
    template <typename T>
    static T* Find() {
        engine::SceneObject* root = Root();
        return root ? root->GetComponent<T>() : nullptr;
    }
};
