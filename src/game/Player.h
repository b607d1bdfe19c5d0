#pragma once
#include "controls/PlayerRig.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class Inventory;

// The root of the player's rig (tagged "PlayerController"): the run's lives, the spawn point,
// the hiding spot last entered and the two-hand inventory.
class Player final : public engine::Component {
public:
    static constexpr const char* PLAYER_TAG = PlayerRig::BODY_TAG;
    static constexpr const char* PLAYER_CONTROLLER_TAG = PlayerRig::ROOT_TAG;
    // The enemy's, for everything that looks for her (her senses, the light, the way out).
    static constexpr const char* ENEMY_TAG = "Woman";

    static void Reflect(engine::TypeBuilder<Player>& t);

    // Lives left in this run, one counter for the whole process.
    static inline int Lives = 0;

    engine::Ref<engine::Transform> spawnPoint;

    // The hands on the player's own object. A template so that this header names the inventory
    // without depending on it: callers that use the hands include interaction/Inventory.h.
    template <typename I = Inventory>
    I* GetInventory() const {
        return GetComponent<I>();
    }
    // Only the direct children: the root with its components stays as it is.
    void Enable();
    void Disable();
    // Freezes or releases the first-person controller (the first one on this object or its
    // active descendants).
    void ToggleControllers(bool enabled);
    void SetHiddenSpot(engine::Transform* hiddenSpot) { _hiddenSpot = hiddenSpot; }
    engine::Transform* GetHiddenSpot() const { return _hiddenSpot.Get(); }
    // Back at the spawn point after a lost life: body reset under the root, root on the spawn
    // point, movement controls shown.
    void ResetToInitialPosition();

    void Start() override;

private:
    void SetChildrenActive(bool active);

    engine::Ref<engine::Transform> _hiddenSpot;
};
