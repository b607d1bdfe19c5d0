#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/Image.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/LayerSet.h"

class Player;

// On the player's first-person view: each frame one ray straight ahead decides what the player
// points at, and the controls' taps trigger it.
class InteractAgent final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<InteractAgent>& t);

    engine::Ref<Player> player;
    float reach = 3.0f;      // the ray is half as long again
    engine::LayerSet layer;  // layers the ray can hit
    engine::Ref<engine::gui::Image> iconImage;
    // Read only after a pointing test that succeeded: exactly one of them is set then.
    engine::Ref<engine::SceneObject> interactableTarget;
    engine::Ref<engine::SceneObject> hideableTarget;

    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Ref<engine::CharacterMover> _body;  // the player's, which the ray starts inside
    bool IsPointingInteractableTarget();
    void PointAtNothing();
    void PointAtHidingSpot(engine::SceneObject& spot);
    void ShowIcon(bool show);
    // Bad scene data is reported once per object, not once per frame.
    bool FirstReport(const engine::SceneObject& object);

    std::vector<engine::ObjectId> _reported;
};
