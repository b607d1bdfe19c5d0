/*
 * When the level starts, this gathers the placement spots, picks the item for the current game
 * mode, activates it and moves it to one spot. The spots must be gathered before the draw, which
 * indexes into that list.
 */
#include "interaction/CollectibleRandomPosition.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Settings.h"

void CollectibleRandomPosition::Reflect(engine::TypeBuilder<CollectibleRandomPosition>& t) {
    t.Field("skullItem", &CollectibleRandomPosition::skullItem).Required();
    t.Field("chickenItem", &CollectibleRandomPosition::chickenItem).Required();
}

void CollectibleRandomPosition::Start() {
    InitializeItemPosition();
    engine::SceneObject* item = GetItemTypeByGameMode();
    if (!item) throw std::logic_error("its collectible for this mode is gone");
    ChooseItemPosition(*item);
}

void CollectibleRandomPosition::InitializeItemPosition() {
    // Emptied first, so spots from an earlier run can't be drawn.
    _itemPositions.clear();
    PlacementSpot::Collect<CollectibleRandomPosition>(gameObject(), _itemPositions);
}

engine::SceneObject* CollectibleRandomPosition::GetItemTypeByGameMode() const {
    // Any mode other than Chicken gets the skull.
    return Settings::Instance().Mode() == Settings::GameModes::Chicken ? chickenItem.Get() : skullItem.Get();
}

void CollectibleRandomPosition::ChooseItemPosition(engine::SceneObject& item) {
    // Activated before the spot check, so the item shows even with an empty list.
    item.SetActive(true);
    if (_itemPositions.empty()) {
        // The item is found where the scene put it; `zevivor check` names the placer too.
        engine::Log::Error("{}: no spot below it to place {} on; it stays where the scene put it", path(),
                           item.path());
        return;
    }
    // The index stays valid only if Range leaves out its upper bound: with three spots it has to
    // be 0, 1 or 2.
    const PlacementSpot& spot = _itemPositions[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(_itemPositions.size())))];
    item.transform().SetPositionAndRotation(spot.position, spot.rotation);
}

ZV_COMPONENT(CollectibleRandomPosition, engine::Component)
