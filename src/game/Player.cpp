#include "game/Player.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/Settings.h"
#include "interaction/Inventory.h"

void Player::Reflect(engine::TypeBuilder<Player>& t) {
    t.Field("spawnPoint", &Player::spawnPoint);
    t.Property("Lives", [](const Player&) { return Player::Lives; }, [](Player&, int v) { Player::Lives = v; });
    t.Op("Enable", &Player::Enable);
    t.Op("Disable", &Player::Disable);
    t.Op("SetHiddenSpot", &Player::SetHiddenSpot);
}

void Player::Start() {
    Lives = Settings::Instance().Lives();
    _inventory = GetComponent<Inventory>();
}

Inventory* Player::GetInventory() const { return _inventory.Get(); }

void Player::Enable() { SetChildrenActive(true); }
void Player::Disable() { SetChildrenActive(false); }

void Player::SetChildrenActive(bool active) {
    // A child's hooks may reparent its siblings: walk a copy.
    std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) child->gameObject().SetActive(active);
}

ZV_COMPONENT(Player, engine::Component)
