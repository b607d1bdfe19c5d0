#pragma once
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// The loading scene's one-shot switch: on its first frame it asks for the next scene, once.
class LoadingScreen final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LoadingScreen>& t);

    std::string nextSceneName;
    bool isLoaded = false;

    void Update() override;
};
