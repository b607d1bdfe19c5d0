#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// The handlers behind the menus' buttons; each ends with a native advert request.
class ButtonsBehaviour final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ButtonsBehaviour>& t);
    // The death window's retry: one life spent and the continue decided, once per death.
    void OnClickRetry();
};
