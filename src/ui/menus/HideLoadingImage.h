#pragma once
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// A loading image whose colour suits the store the game was built for: hidden (black) on MI,
// shown (white) on VIVO and OPPO.
class HideLoadingImage final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HideLoadingImage>& t);

    engine::Color hideColor{0, 0, 0, 1};
    engine::Color showColor{1, 1, 1, 1};

    void Start() override;
};
