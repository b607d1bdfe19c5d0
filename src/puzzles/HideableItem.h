#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/gui/Image.h"
#include "interaction/IHidingSpot.h"
#include "interaction/InteractElement.h"

class Player;

// A place to hide ("Hideable"): hold the interaction button until the bar fills to get in; inside,
// the spot's camera shows, the player's body is gone from the world and only the interaction
// button stays; hold it again until the bar fills to get out. The spot is remembered on the player
// as where the enemy will look.
class HideableItem final : public InteractElement, public IHidingSpot {
public:
    static void Reflect(engine::TypeBuilder<HideableItem>& t);

    bool isCastingComplete = false;
    engine::Ref<engine::Transform> killHiddenSpot;  // where the enemy stands to kill a player here
    engine::Ref<engine::SceneObject> hidingCamera;
    bool isBed = false;
    engine::Ref<engine::gui::Image> hidingUI;  // the hold bar

    void Start() override;
    void HandleInteraction(Player& player) override;
    void FillHidingUIBar() override;
    void ResetHidingUIBar() override;
    bool IsCastingComplete() const override { return isCastingComplete; }
    void Hide();
    void Expose();
    // The player died in here: the spot's camera goes off and it forgets the player was inside
    // (the continue brings the rig back).
    void LeaveAfterDeath();
    // Whether the player is inside now.
    bool hidden() const { return _hidden; }

private:
    engine::Sequence CheckInput();
    engine::Ref<Player> _player;
    bool _hidden = false;
};
