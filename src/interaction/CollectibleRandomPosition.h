#pragma once
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/PlacementSpot.h"

// One group of hiding places for a collectible: when the level starts, the mode's collectible
// (the chicken in Chicken mode, the skull in Skull mode) is shown on one of the spots below
// this object, drawn at random. The other mode's item stays as the scene has it.
class CollectibleRandomPosition final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CollectibleRandomPosition>& t);

    std::vector<PlacementSpot> _itemPositions;
    engine::Ref<engine::SceneObject> skullItem;
    engine::Ref<engine::SceneObject> chickenItem;

    void Start() override;

private:
    void InitializeItemPosition();
    engine::SceneObject* GetItemTypeByGameMode() const;
    void ChooseItemPosition(engine::SceneObject& item);
};
