#pragma once
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/InteractElement.h"

class MoveBar;

// The way out, held shut by the bars below it. The scene starts it untagged with its box
// collider off; the moment the last bar starts to slide, both come on, and a tap wins the game:
// the win screen, the player frozen for good, the enemy gone.
class MainDoor final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<MainDoor>& t);

    engine::Ref<engine::SceneObject> winScreenUI;
    bool openMainDoor = false;

    void Start() override;
    void HandleInteraction(Player& player) override;
    void checkBars();

private:
    std::vector<engine::Ref<MoveBar>> _lockBars;
};
