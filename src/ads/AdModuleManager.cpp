/*
 * Decides when the reward chest shows and which panel it uses. ShowChestPanel asks GateRefuses;
 * Show then activates the panel that suits the screen and records the once-only mark and the
 * cool-down, which the gate reads next time. ChoosePanel stores its choice in currentChestPanel,
 * and the hiding methods act on that stored choice. On Android, Start takes EnableAD from the
 * host, and SetEnableAD can change it later.
 */
#include "ads/AdModuleManager.h"

#include <charconv>
#include <cmath>

#include "ads/AdEmpty.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "platform/PreferencesStore.h"
#include "platform/host/HostBridge.h"

namespace Quillon::AdModule {

void AdModuleManager::Reflect(engine::TypeBuilder<AdModuleManager>& t) {
    t.Field("showChestOnGameStart", &AdModuleManager::showChestOnGameStart);
    t.Field("showChestOnlyOnce", &AdModuleManager::showChestOnlyOnce);
    t.Field("showChestHaveCD", &AdModuleManager::showChestHaveCD);
    t.Field("showChestCD", &AdModuleManager::showChestCD).Min(0).Unit("s");
    t.Field("activeByEnableAD", &AdModuleManager::activeByEnableAD);
    t.Field("EnableAD", &AdModuleManager::EnableAD);
    t.Field("chestPanel_H", &AdModuleManager::chestPanel_H);
    t.Field("chestPanel_V", &AdModuleManager::chestPanel_V);
    t.Field("debugAdTag", &AdModuleManager::debugAdTag);
    t.State("chestCDTimer", &AdModuleManager::chestCDTimer);
    t.HostCallback("SetEnableAD", &AdModuleManager::SetEnableAD);
    t.HostCallback("HideChestPanel", &AdModuleManager::HideChestPanel);
    t.HostCallback("ShowChestPanel", &AdModuleManager::ShowChestPanelOp);
    t.Op("ShowChestPanelAfter", &AdModuleManager::ShowChestPanelAfter);
}

// Without a registered manager, callers share one fallback whose panel references are empty, so a
// reward handed to it is dropped. The registry is asked on each call, so a manager registered
// later takes over.
AdModuleManager& AdModuleManager::Instance() {
    if (AdModuleManager* m = instance.Get()) return *m;
    // Kept for the whole process (never destroyed, so nothing of it runs at exit).
    static AdModuleManager* unregistered = new AdModuleManager();
    return *unregistered;
}

bool AdModuleManager::OnAndroid() {
    return std::string_view(platform::HostBridge::Current().Name()) == "android";
}

engine::ScreenOrientation AdModuleManager::ScreenOrientation() const {
    return AdEmpty::InEditor() ? debugScreenOrientation : engine::Screen::orientation();
}

void AdModuleManager::OnCreate() {
    // A refused second manager removes just this component; its scene object stays.
    if (!instance.Register(*this).registered)
        engine::SceneObject::Destroy(static_cast<engine::Component&>(*this));
}

void AdModuleManager::Start() {
    if (OnAndroid()) {
        // An empty optional means the host gave no answer, which is not the same as false:
        // EnableAD then keeps its value.
        if (std::optional<bool> host = platform::HostBridge::Current().ReadBool("EnableAD")) {
            EnableAD = *host;
            engine::Log::GameInfo("获取 EnableAD:{}", EnableAD ? "True" : "False");
        } else {
            engine::Log::Warn("ads: the host's EnableAD could not be read; keeping {}", EnableAD);
        }
    }
    engine::Log::GameInfo("EnableAD : {}", EnableAD ? "True" : "False");
    if (showChestOnGameStart) StartSequence("ShowChestPanelDelay", ShowChestPanelDelay(3.0f));
}

void AdModuleManager::FixedUpdate() {
    if (chestCDTimer > 0.0f) chestCDTimer -= engine::Time::fixedDeltaTime();
}

// Each test counts only while its own flag is set, and one refusal is enough. With showChestHaveCD
// on, a chestCDTimer of 12.5 refuses, while -0.01, left by the last countdown step, lets the chest
// show.
bool AdModuleManager::GateRefuses() const {
    if (activeByEnableAD && !EnableAD) return true;
    if (showChestOnlyOnce && platform::PreferencesStore::Instance().GetInt(SHOWN_KEY, 0) == 1) return true;
    return showChestHaveCD && chestCDTimer > 0.0f;
}

// Only Portrait itself picks chestPanel_V; every other orientation value gets chestPanel_H. The
// result is null when that reference is empty.
ChestPanel* AdModuleManager::ChoosePanel() {
    currentChestPanel =
        ScreenOrientation() == engine::ScreenOrientation::Portrait ? chestPanel_V : chestPanel_H;
    return currentChestPanel.Get();
}

void AdModuleManager::Show() {
    if (ChestPanel* panel = ChoosePanel()) panel->gameObject().SetActive(true);
    if (showChestOnlyOnce) platform::PreferencesStore::Instance().SetInt(SHOWN_KEY, 1);
    if (showChestHaveCD) chestCDTimer = showChestCD;
}

void AdModuleManager::ShowChestPanel() {
    if (!GateRefuses()) Show();
}

void AdModuleManager::ShowChestPanel(float delayTime) {
    if (!GateRefuses()) StartSequence("ShowChestPanelDelay", ShowChestPanelDelay(delayTime));
}

engine::Sequence AdModuleManager::ShowChestPanelDelay(float delayTime) {
    co_await engine::Wait(delayTime);
    Show();
}

// The whole text must be a finite number of zero or more: "2.5" hides after 2.5 seconds, while
// "2.5s" fails because parsing stops before the end. Empty text, "-1" and "inf" fail too. Bad
// input hides the panel at once, so a garbled request cannot leave it standing.
void AdModuleManager::HideChestPanel(const std::string& para) {
    float seconds = 0.0f;
    const char* end = para.data() + para.size();
    const auto [at, ec] = std::from_chars(para.data(), end, seconds);
    if (ec != std::errc() || at != end || !std::isfinite(seconds) || seconds < 0.0f) {
        engine::Log::Error("HideChestPanel: \"{}\" is not a number of seconds; hiding the panel now", para);
        if (ChestPanel* panel = currentChestPanel.Get()) panel->gameObject().SetActive(false);
        return;
    }
    StartSequence("HideChestPanelDelay", HideChestPanelDelay(seconds));
}

engine::Sequence AdModuleManager::HideChestPanelDelay(float delayTime) {
    co_await engine::Wait(delayTime);
    // Read after the wait, so this hides whichever panel is current by then.
    if (ChestPanel* panel = currentChestPanel.Get()) panel->gameObject().SetActive(false);
}

void AdModuleManager::SetEnableAD(const std::string& value) {
    std::string lower = value;
    // "True" and "TRUE" both enable; text such as "1" or "" disables. The cast to unsigned char is
    // needed because std::tolower is undefined for negative values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EnableAD = lower == "true";
}

void AdModuleManager::AddChestPanelReward(std::function<void()> action, const std::string& rewardText) {
    ChestPanel* panel = ChoosePanel();
    if (!panel) return;
    // Replaces an earlier reward instead of adding to it.
    panel->videoRewardAction = std::move(action);
    panel->rewardString = rewardText;
}

void AdModuleManager::AddChestPanelReward(const std::vector<ADButton*>& ADButtons,
                                          const std::string& rewardText) {
    // The reward runs much later, when the chest opens, so it keeps references and tests each one
    // instead of holding raw pointers to buttons that may be gone by then.
    std::vector<engine::Ref<ADButton>> buttons(ADButtons.begin(), ADButtons.end());
    AddChestPanelReward(
        [buttons] {
            for (const engine::Ref<ADButton>& ref : buttons) {
                ADButton* b = ref.Get();
                // One chest unlocks one button, the first still active. With the first of three
                // already hidden, the second gets its key set to 1 and is hidden, so the next
                // chest reaches the third.
                if (!b || !b->gameObject().activeSelf()) continue;
                platform::PreferencesStore::Instance().SetInt(b->key, 1);
                b->gameObject().SetActive(false);
                return;
            }
        },
        rewardText);
}

}  // namespace Quillon::AdModule

ZV_COMPONENT_NAMED(Quillon::AdModule::AdModuleManager, engine::Component, "AdModuleManager")
