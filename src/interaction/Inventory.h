#pragma once
#include <memory>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/HandEquipment.h"

// The player's two hands; nothing else can carry things.
class Inventory final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Inventory>& t);

    HandEquipment& Right();
    HandEquipment& Left();

private:
    std::unique_ptr<HandEquipment> _right, _left;
};
