/*
 * Gathers the candidate spots once at start, then moves the item to one of them; the order
 * matters, since the draw needs the filled list.
 */
#include "interaction/ItemRandomPosition.h"

#include <stdexcept>

#include "engine/core/Random.h"

void ItemRandomPosition::Reflect(engine::TypeBuilder<ItemRandomPosition>& t) {
    t.Field("_itemPositionIndex", &ItemRandomPosition::_itemPositionIndex);
    t.Field("_item", &ItemRandomPosition::_item).Required();
}

void ItemRandomPosition::Start() {
    InitializeItemPosition();
    ChooseItemPosition();
}

void ItemRandomPosition::InitializeItemPosition() {
    _itemPositions.clear();
    PlacementSpot::Collect(gameObject(), _itemPositions);
}

void ItemRandomPosition::ChooseItemPosition() {
    engine::SceneObject* item = _item.Get();
    if (!item) throw std::logic_error("its item is gone");
    // Never empty: this object itself is a spot.
    _itemPositionIndex = engine::Random::Range(0, static_cast<int>(_itemPositions.size()));
    // The index goes straight into the list, so it must stay below the size: with three spots, 0,
    // 1 or 2.
    item->transform().SetPosition(_itemPositions[static_cast<size_t>(_itemPositionIndex)].position);
}

ZV_COMPONENT(ItemRandomPosition, engine::Component)
