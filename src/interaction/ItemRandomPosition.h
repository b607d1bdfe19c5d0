#pragma once
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/PlacementSpot.h"

// Puts one item on a spot drawn at random when the level starts: this object or any active
// object below it. Only the position changes; the item's rotation and active state are kept.
class ItemRandomPosition final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ItemRandomPosition>& t);

    std::vector<PlacementSpot> _itemPositions;
    int _itemPositionIndex = 0;
    engine::Ref<engine::SceneObject> _item;

    void Start() override;

private:
    void InitializeItemPosition();
    void ChooseItemPosition();
};
