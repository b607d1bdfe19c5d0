/*
 * Runs the path from asking for a hint to reading it. OpenHintRequest gives the chest module a
 * reward callback, while ShowVideoAd goes through the front's reward panel. Both end in
 * ShowNewHint, which draws the next Hint and passes it to OpenHintMessage.
 */
#include "ui/menus/HintsManager.h"

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "engine/core/Log.h"
#include "ui/WindowManager.h"
#include "ui/menus/Hint.h"

void HintsManager::Reflect(engine::TypeBuilder<HintsManager>& t) {
    t.Field("hintIcon", &HintsManager::hintIcon);
    t.Field("hintMessage", &HintsManager::hintMessage).Required();
    t.Op("OpenHintRequest", &HintsManager::OpenHintRequest);
    t.Op("Close", &HintsManager::Close);
    t.Op("ShowVideoAd", &HintsManager::ShowVideoAd);
    t.Op("OnAdSuccess", &HintsManager::OnAdSuccess);
}

void HintsManager::OpenHintRequest() {
    Close();
    WindowManager::Open(REQUEST_WINDOW);
    if (AdEmpty* front = AdEmpty::Front("HintsManager.OpenHintRequest")) front->ADShowNative(true);
    // The callback holds a Ref instead of a bare this, because the chest may pay out after the
    // scene and this component are gone; the reward is then dropped.
    engine::Ref<HintsManager> self = this;
    Quillon::AdModule::AdModuleManager& module = Quillon::AdModule::AdModuleManager::Instance();
    module.AddChestPanelReward(
        [self] {
            if (HintsManager* m = self.Get()) m->ShowNewHint();
        },
        CHEST_REWARD_TEXT);
    // Shown after 0.3 s, with the reward already registered above.
    module.ShowChestPanel(0.3f);
}

void HintsManager::Close() {
    WindowManager::Close(REQUEST_WINDOW);
    WindowManager::Close(MESSAGE_WINDOW);
}

void HintsManager::OpenHintMessage(const Hint& hint) {
    Close();
    if (engine::gui::Text* text = hintMessage.Get()) text->SetText(hint.Value());
    WindowManager::Open(MESSAGE_WINDOW);
}

void HintsManager::ShowVideoAd() {
    OnAdSuccess();
}

void HintsManager::OnAdSuccess() {
    engine::Log::GameInfo("提示");
    AdEmpty* front = AdEmpty::Front("HintsManager.OnAdSuccess");
    if (!front) {
        // No front to pay through (a game scene started on its own): the hint comes free.
        ShowNewHint();
        return;
    }
    engine::Ref<HintsManager> self = this;
    front->ShowRewardPanel("", [self] {
        if (HintsManager* m = self.Get()) m->ShowNewHint();
    });
}

void HintsManager::ShowNewHint() {
    // Constructing a Hint uses up one text of the shared deal, so it is done when a hint is really
    // shown.
    const Hint hint;
    OpenHintMessage(hint);
}

ZV_COMPONENT(HintsManager, engine::Component)
