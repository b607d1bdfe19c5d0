/*
 * Runs the chest's progress bar from the first tap to the reward. OpenChest and the end of a video
 * only move fillAmountTarget; FixedUpdate eases the visible bar towards it, and the bar's own fill
 * decides when the video is requested and when the chest opens. OnEnable resets this state, so
 * each showing starts from an empty bar.
 */
#include "ads/ChestPanel.h"

#include <algorithm>

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/gui/Text.h"

namespace Quillon::AdModule {

void ChestPanel::Reflect(engine::TypeBuilder<ChestPanel>& t) {
    t.Field("chestAnim", &ChestPanel::chestAnim);
    t.Field("openChestButton", &ChestPanel::openChestButton).Required();
    t.Field("okButton", &ChestPanel::okButton).Required();
    t.Field("progressBar", &ChestPanel::progressBar).Required();
    t.Field("TipRewardPanel", &ChestPanel::TipRewardPanel).Required();
    t.State("fillAmountTarget", &ChestPanel::fillAmountTarget);
    t.State("hitTimer", &ChestPanel::hitTimer);
    t.State("chestIsOpen", &ChestPanel::chestIsOpen);
    t.State("rewardVideoPlayed", &ChestPanel::rewardVideoPlayed);
    t.State("adTag", &ChestPanel::adTag);
    t.State("rewardString", &ChestPanel::rewardString);
    t.Op("OpenChest", &ChestPanel::OpenChest);
    t.Op("SetFillAmountTarget", &ChestPanel::SetFillAmountTarget);
    t.Op("ClosePanel", &ChestPanel::ClosePanel);
}

void ChestPanel::OnEnable() {
    if (engine::gui::Button* open = openChestButton.Get()) {
        // OnEnable runs at each activation; without clearing first, a second showing would count
        // every tap twice.
        open->onClick.RemoveAllListeners();
        open->onClick.AddListener([this] { OpenChest(); });
    }
    if (engine::gui::Button* ok = okButton.Get()) {
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([this] { ClosePanel(); });
    }
    if (engine::gui::Image* bar = progressBar.Get()) bar->SetFillAmount(0.0f);
    chestIsOpen = false;
    rewardVideoPlayed = false;
    fillAmountTarget = 0.0f;
    hitTimer = 0.0f;
    const AdEmpty* front = AdEmpty::Instance();
    // Read once per showing, so a change of AdTag while the panel is up counts from the next one.
    // Without a front it is false.
    adTag = AdEmpty::InEditor() ? AdModuleManager::Instance().debugAdTag : front && front->AdTag;
}

void ChestPanel::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    engine::gui::Image* bar = progressBar.Get();
    if (!bar) return;
    // Each step closes dt * 10 of the remaining gap: at 0.02 s that is a fifth, so a target of 0.5
    // moves the bar from 0 to 0.1, then 0.18. The cap at 1 keeps a long step from overshooting.
    bar->SetFillAmount(engine::math::LerpF(bar->fillAmount(), fillAmountTarget, std::min(dt * 10.0f, 1.0f)));
    const float f = bar->fillAmount();
    if (engine::Animator* chest = chestAnim.Get())
        chest->speed = f < 0.25f ? 1.0f : f < 0.5f ? 1.5f : f < 0.75f ? 2.0f : 2.5f;
    hitTimer += dt;
    // After 0.3 s without a tap the target drains by 0.01 a second, so one tap's 0.025 lasts 2.5
    // s. An open chest no longer drains.
    if (hitTimer > 0.3f && !chestIsOpen) fillAmountTarget = std::max(0.0f, fillAmountTarget - dt * 0.01f);
    if (f >= 0.25f && !rewardVideoPlayed && adTag) {
        AdEmpty* front = AdEmpty::Instance();
        // Subscribed before the request, so an outcome that arrives during the request still fills
        // the bar.
        if (front) front->SubscribeVideoEnd(this, [this] { SetFillAmountTarget(); });
        const bool onDevice = AdModuleManager::OnAndroid() && AdModuleManager::Instance().EnableAD;
        if (front && (onDevice || AdEmpty::InEditor())) {
            front->ADShowReward("宝箱激励");
            rewardVideoPlayed = true;
        } else {
            engine::Log::GameInfo("未启用广告 EnableAD:{}",
                                  AdModuleManager::Instance().EnableAD ? "True" : "False");
        }
    }
    // Easing only creeps towards 1, so 0.99 counts as full; from empty at 0.02 s steps that takes
    // 21 steps. chestIsOpen is set before the reward runs, which keeps it to one payment per
    // showing.
    if (f >= 0.99f && !chestIsOpen) {
        chestIsOpen = true;
        if (videoRewardAction) videoRewardAction();
        StartSequence("ShowTipPanel", ShowTipPanel());
    }
}

void ChestPanel::OpenChest() {
    hitTimer = 0.0f;
    fillAmountTarget = std::min(1.0f, fillAmountTarget + 0.025f);
}

void ChestPanel::SetFillAmountTarget() {
    fillAmountTarget = 1.0f;
}

void ChestPanel::ClosePanel() {
    // The tip has its own active flag; left on, it would reappear with the panel at the next
    // showing.
    if (engine::SceneObject* tip = TipRewardPanel.Get()) tip->SetActive(false);
    gameObject().SetActive(false);
}

engine::Sequence ChestPanel::ShowTipPanel() {
    co_await engine::Wait(0.5);
    // Looked up after the wait, since the tip may have gone meanwhile. With an empty rewardString
    // the tip keeps the text it already has.
    engine::SceneObject* tip = TipRewardPanel.Get();
    if (!tip) co_return;
    tip->SetActive(true);
    if (rewardString.empty()) co_return;
    if (engine::Transform* t = tip->transform().Find("RewardText"))
        if (auto* text = t->gameObject().GetComponent<engine::gui::Text>()) text->SetText(rewardString);
}

}  // namespace Quillon::AdModule

ZV_COMPONENT_NAMED(Quillon::AdModule::ChestPanel, engine::Component, "ChestPanel")
