#pragma once
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"

namespace Quillon::AdModule {

// The reward chest: tap the button to fill the bar (taps drain away after a pause); with adverts
// live a rewarded video starts at a quarter and its end fills the bar; a full bar opens the chest,
// runs the reward and shows the tip.
class ChestPanel final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ChestPanel>& t);

    engine::Ref<engine::Animator> chestAnim;
    engine::Ref<engine::gui::Button> openChestButton;
    engine::Ref<engine::gui::Button> okButton;
    engine::Ref<engine::gui::Image> progressBar;
    engine::Ref<engine::SceneObject> TipRewardPanel;
    float fillAmountTarget = 0.0f;
    float hitTimer = 0.0f;
    bool chestIsOpen = false;
    bool rewardVideoPlayed = false;
    bool adTag = false;
    std::function<void()> videoRewardAction;
    std::string rewardString;

    void OnEnable() override;
    void FixedUpdate() override;
    void OpenChest();
    void SetFillAmountTarget();
    void ClosePanel();

private:
    engine::Sequence ShowTipPanel();
};

}  // namespace Quillon::AdModule
