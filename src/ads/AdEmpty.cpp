/*
 * Passes advert requests on to AdvertisingSystem and runs the round of a rewarded video.
 * ShowRewardPanel stores the reward in onReward, then either waits for a dialog button or asks for
 * the video directly. ADShowReward puts the request to the host, and ReceiveRewardFromAndroid
 * takes the answer, grants the reward, restarts game time and tells the video-end subscribers. The
 * answer can come inside the request itself, so the reward must be stored and time stopped before
 * asking. The store variant and the editor flag are shared by the whole process and set by launch
 * options.
 */
#include "ads/AdEmpty.h"

#include <algorithm>
#include <array>

#include "ads/AdvertisingSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "platform/LaunchOptions.h"

#ifndef ZV_STORE_VARIANT
#define ZV_STORE_VARIANT 0
#endif

namespace {

// The build's number is cast without a range check, so ZV_STORE_VARIANT must be a value of
// platformName. The store option below can replace it at launch.
AdEmpty::platformName g_platform = static_cast<AdEmpty::platformName>(ZV_STORE_VARIANT);
bool g_inEditor = false;

// Takes each name in all lower or all upper case only: "mi" and "MI" pass, "Mi" throws.
const platform::LaunchOptionRegistrar storeOption("store", [](const std::string& value) {
    if (value == "vivo" || value == "VIVO")
        g_platform = AdEmpty::platformName::VIVO;
    else if (value == "mi" || value == "MI")
        g_platform = AdEmpty::platformName::MI;
    else if (value == "oppo" || value == "OPPO")
        g_platform = AdEmpty::platformName::OPPO;
    else
        throw std::invalid_argument("store must be vivo, mi or oppo, not \"" + value + "\"");
});

const platform::LaunchOptionRegistrar editorOption("editor", [](const std::string& value) {
    if (value != "true" && value != "false") throw std::invalid_argument("editor must be true or false");
    g_inEditor = value == "true";
});

// The reward texts a one-argument reward dialog is compared with; none grants anything here.
constexpr std::array<const char*, 8> REWARD_TEXTS = {
    "观看广告增加金币", "观看广告增加生命值", "观看广告增加钻石", "观看广告解锁皮肤",
    "观看广告免费复活", "观看广告解锁格子",   "观看广告解锁角色", "观看广告解锁地图"};

}  // namespace

void AdEmpty::Reflect(engine::TypeBuilder<AdEmpty>& t) {
    t.Field("AdTag", &AdEmpty::AdTag);
    t.Field("delayShowTime", &AdEmpty::delayShowTime).Min(0).Unit("s");
    t.Field("loopShowTime", &AdEmpty::loopShowTime).Min(0).Unit("s");
    t.Field("Loading1", &AdEmpty::Loading1);
    t.Field("Loading2", &AdEmpty::Loading2);
    t.HostCallback("ReceiveRewardFromAndroid", &AdEmpty::ReceiveRewardFromAndroid);
    t.HostCallback("SetAdTagToTrue", &AdEmpty::SetAdTagToTrue);
    t.Op("ADShowKaiPing", &AdEmpty::ADShowKaiPing);
    t.Op("ADShowBanner", &AdEmpty::ADShowBanner);
    t.Op("ADShowNative", &AdEmpty::ADShowNative);
    t.Op("ADShowNative_IntervalTime", &AdEmpty::ADShowNative_IntervalTime);
    t.Op("ADShowNative_IntervalNumber", &AdEmpty::ADShowNative_IntervalNumber);
    t.Op("ADShowChaPing", &AdEmpty::ADShowChaPing);
    t.Op("ADShowQuit", &AdEmpty::ADShowQuit);
    t.Op("ADShowMoreExciting", &AdEmpty::ADShowMoreExciting);
    t.Op("ADShowMobileType", &AdEmpty::ADShowMobileType);
    t.Op("YinSiZhengCe", &AdEmpty::YinSiZhengCe);
    t.Op("CloseAD", &AdEmpty::CloseAD);
    t.Op("OpenAD", &AdEmpty::OpenAD);
    t.Op("SignoutOnlyAccount", &AdEmpty::SignoutOnlyAccount);
    t.Op("Btn_DisableShowBanner", &AdEmpty::Btn_DisableShowBanner);
    t.Op("Btn_EnableShowBanner", &AdEmpty::Btn_EnableShowBanner);
    t.Op("Btn_CloseNativeAd", &AdEmpty::Btn_CloseNativeAd);
    t.Op("ADShowReward", &AdEmpty::ADShowReward);
    // ShowRewardPanel is overloaded, so its bare address would be ambiguous; the op goes through a
    // method with a name of its own.
    t.Op("ShowRewardPanel", &AdEmpty::ShowRewardPanelOp);
    t.Op("Btn_Yes", &AdEmpty::Btn_Yes);
    t.Op("Btn_No", &AdEmpty::Btn_No);
    t.Op("Btn_YesLoop", &AdEmpty::Btn_YesLoop);
    t.Op("Btn_NoLoop", &AdEmpty::Btn_NoLoop);
    t.Op("Loading", &AdEmpty::Loading);
    // The static ops call AdvertisingSystem directly and need no front. The unary plus turns each
    // lambda into a plain function pointer.
    t.StaticOp(
        "ADShowKaiPing_Static", +[] { AdvertisingSystem::ADShowKaiPing(); });
    t.StaticOp(
        "ADShowBanner_Static", +[] { AdvertisingSystem::ADShowBanner(); });
    t.StaticOp(
        "ADShowNative_Static", +[] { AdvertisingSystem::ADShowNative(); });
    t.StaticOp(
        "ADShowNative_IntervalTime_Static", +[] { AdvertisingSystem::ADShowNative_IntervalTime(); });
    t.StaticOp(
        "ADShowNative_IntervalNumber_Static", +[] { AdvertisingSystem::ADShowNative_IntervalNumber(); });
    t.StaticOp(
        "ADShowChaPing_Static", +[] { AdvertisingSystem::ADShowChaPing(); });
    t.StaticOp(
        "ADShowQuit_Static", +[] { AdvertisingSystem::ADShowQuit(); });
    t.StaticOp(
        "ADShowMoreExciting_Static", +[] { AdvertisingSystem::ADShowMoreExciting(); });
    t.StaticOp(
        "ADShowMobileType_Static", +[] { AdvertisingSystem::ADShowMobileType(); });
    t.StaticOp(
        "YinSiZhengCe_Static", +[] { AdvertisingSystem::YinSiZhengCe(); });
}

// Callers must be ready for null and carry on without the advert, as ADButton does by unlocking at
// once.
AdEmpty* AdEmpty::Front(const char* caller) {
    if (AdEmpty* front = Instance()) return front;
    engine::Log::Info("{}: no advertising front in this scene; going on without the advert", caller);
    return nullptr;
}

AdEmpty::platformName AdEmpty::CurrentPlatform() {
    return g_platform;
}

void AdEmpty::SetPlatformForTests(platformName variant) {
    g_platform = variant;
}

bool AdEmpty::InEditor() {
    return g_inEditor;
}

void AdEmpty::SetInEditor(bool on) {
    g_inEditor = on;
}

void AdEmpty::OnCreate() {
    engine::Log::GameInfo("awake()...");
    // The first front to register stays. A later one, such as the copy in a newly loaded scene,
    // destroys its own object and returns before it could be kept across scenes.
    if (!instance.Register(*this).registered) {
        engine::Log::GameInfo("销毁自身");
        engine::SceneObject::Destroy(gameObject());
        return;
    }
    engine::Log::GameInfo("赋值自身instance");
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void AdEmpty::SubscribeVideoEnd(const void* key, std::function<void()> callback) {
    // One callback per key: subscribing again replaces the old one and moves it to the end of the
    // calling order.
    UnsubscribeVideoEnd(key);
    _videoEnd.emplace_back(key, std::move(callback));
}

void AdEmpty::UnsubscribeVideoEnd(const void* key) {
    // The key is compared as an address and never read through; an unknown key changes nothing.
    std::erase_if(_videoEnd, [key](const auto& s) { return s.first == key; });
}

void AdEmpty::ADShowKaiPing() {
    AdvertisingSystem::ADShowKaiPing();
}
void AdEmpty::ADShowBanner() {
    AdvertisingSystem::ADShowBanner();
}
void AdEmpty::ADShowNative(bool apply) {
    AdvertisingSystem::ADShowNative();
    if (CurrentPlatform() != platformName::MI && !apply) engine::Log::GameInfo("非小米平台，原生已禁用");
}
void AdEmpty::ADShowNative_IntervalTime() {
    AdvertisingSystem::ADShowNative_IntervalTime();
}
void AdEmpty::ADShowNative_IntervalNumber() {
    AdvertisingSystem::ADShowNative_IntervalNumber();
}
void AdEmpty::ADShowChaPing() {
    if (CurrentPlatform() == platformName::OPPO) {
        AdvertisingSystem::ADShowNative();
        engine::Log::GameInfo("OPPO平台插屏自动转化为原生");
        return;
    }
    AdvertisingSystem::ADShowChaPing();
}
void AdEmpty::ADShowQuit() {
    AdvertisingSystem::ADShowQuit();
}
void AdEmpty::ADShowMoreExciting() {
    AdvertisingSystem::ADShowMoreExciting();
}
void AdEmpty::ADShowMobileType() {
    AdvertisingSystem::ADShowMobileType();
}
void AdEmpty::YinSiZhengCe() {
    AdvertisingSystem::YinSiZhengCe();
}
void AdEmpty::CloseAD() {
    engine::Log::GameInfo("关闭广告");
    AdvertisingSystem::CloseAD();
}
void AdEmpty::OpenAD() {
    engine::Log::GameInfo("打开广告");
    AdvertisingSystem::OpenAD();
}
void AdEmpty::SignoutOnlyAccount() {
    AdvertisingSystem::Call(nullptr, "SignOutOnlyAccount");
}
void AdEmpty::Btn_DisableShowBanner() {
    AdvertisingSystem::Call("DisableShowBanner", "DisableShowBanner");
}
void AdEmpty::Btn_EnableShowBanner() {
    AdvertisingSystem::Call("EnableShowBanner", "EnableShowBanner");
}
void AdEmpty::Btn_CloseNativeAd() {
    AdvertisingSystem::Call("CloseNativeAd", "DestroyNativeAd");
}
void AdEmpty::SetAdTagToTrue() {
    AdTag = true;
}

// With AdTag off no video is asked for: the award text itself becomes the answer. "Reward"
// therefore grants the stored reward before this returns, while another text only restarts time
// and tells the subscribers.
void AdEmpty::ADShowReward(const std::string& award) {
    if (!AdTag) {
        engine::Log::GameInfo("ADShowReward:{}", award);
        ReceiveRewardFromAndroid(award);
        return;
    }
    // A video the host never took would never be answered, and game time would stay stopped:
    // the front answers it itself, as a failure.
    if (!AdvertisingSystem::ADShowReward(award)) {
        engine::Log::Warn("ads: no host took the rewarded video \"{}\"; it counts as failed", award);
        ReceiveRewardFromAndroid("fail: no host");
    }
}

void AdEmpty::ReceiveRewardFromAndroid(const std::string& rewardIndex) {
    AdEmpty* front = &Running();
    // Only the exact text "Reward" grants. "fail: no host" skips this block but still goes through
    // the steps below.
    if (rewardIndex.find("fail") == std::string::npos && rewardIndex == "Reward" && front->onReward) {
        front->onReward();
        // Cleared once used, so a second "Reward" answer grants nothing.
        front->onReward = nullptr;
    }
    // Done for failures too, since the callers stop time before asking. It sets 1, not the scale
    // that was in force before.
    engine::Time::SetTimeScale(1.0f);
    // By index: a callback may subscribe or leave.
    for (size_t i = 0; i < _videoEnd.size(); ++i) {
        // Called through a copy: the callback may erase its own entry or make the vector
        // reallocate, which would destroy the function while it runs.
        std::function<void()> callback = _videoEnd[i].second;
        callback();
    }
}

void AdEmpty::ShowRewardPanel(const std::string& dialog, std::function<void()> action) {
    AdEmpty* front = &Running();
    // The dialog only waits here: time keeps running and no video is asked for until Btn_Yes. An
    // empty text, or AdTag off outside the editor, skips the dialog and asks at once.
    if (!dialog.empty() && (AdTag || InEditor())) {
        if (engine::gui::Text* text = DialogText()) text->SetText(dialog);
        if (engine::SceneObject* d = RewardDialog()) d->SetActive(true);
        front->onReward = std::move(action);
        return;
    }
    engine::Time::SetTimeScale(0.0f);
    // Stored before the request, because with AdTag off the answer comes inside ADShowReward and
    // would find no reward.
    front->onReward = std::move(action);
    front->ADShowReward("Reward");
}

void AdEmpty::ShowRewardPanel(const std::string& dialog) {
    if (engine::gui::Text* text = DialogText()) text->SetText(dialog);
    if (engine::SceneObject* d = RewardDialog()) d->SetActive(true);
    AdEmpty* front = &Running();
    // Captures the text by value, as the answer may come after this method has returned.
    front->onReward = [dialog] {
        for (const char* reward : REWARD_TEXTS)
            if (dialog.find(reward) != std::string::npos) break;  // nothing to grant in this game
    };
    ADShowReward("Reward");
}

void AdEmpty::Btn_Yes() {
    // Stopped before the request: an answer given inside ADShowReward sets the scale back to 1,
    // and stopping time after it would leave the game frozen.
    engine::Time::SetTimeScale(0.0f);
    if (engine::SceneObject* d = RewardDialog()) d->SetActive(false);
    ADShowReward("Reward");
}

// Time was not stopped while the dialog waited, so hiding it is enough. The stored reward stays
// until it is replaced or granted.
void AdEmpty::Btn_No() {
    if (engine::SceneObject* d = RewardDialog()) d->SetActive(false);
}

void AdEmpty::Btn_YesLoop() {
    engine::Time::SetTimeScale(0.0f);
    if (engine::SceneObject* d = LoopDialog()) d->SetActive(false);
    // Replaces a reward left over from a dialog closed with Btn_No, which this video would
    // otherwise grant.
    Running().onReward = [] {};
    ADShowReward("Reward");
}

// Refusing the video still leads to an advert, which ADShowChaPing turns into a native one on
// OPPO.
void AdEmpty::Btn_NoLoop() {
    if (engine::SceneObject* d = LoopDialog()) d->SetActive(false);
    ADShowChaPing();
}

void AdEmpty::ShowLoopDialog() {
    // The scene with build index 0 gets neither the native advert nor the dialog.
    if (engine::Engine::Current().activeScene().buildIndex() == 0) return;
    ADShowNative(true);
    if (engine::SceneObject* d = LoopDialog()) d->SetActive(true);
}

void AdEmpty::Loading(engine::SceneObject* LoadingPanle) {
    if (!LoadingPanle) throw std::invalid_argument("Loading needs the panel to show");
    StartSequence("DelayShow", DelayShow(LoadingPanle));
}

// Takes a Ref by value, held by the coroutine across the wait. It is resolved again afterwards, so
// a panel destroyed meanwhile is skipped.
engine::Sequence AdEmpty::DelayShow(engine::Ref<engine::SceneObject> panel) {
    if (engine::SceneObject* p = panel.Get()) p->SetActive(true);
    co_await engine::WaitRealtime(4.0);
    if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
}

// Finds a dialog under the running front and wires its two buttons. Each call adds listeners, so
// RewardDialog and LoopDialog call it only when their cached reference is empty; a second call on
// the same dialog would make one press run its handler twice. A missing dialog or button throws.
engine::SceneObject* AdEmpty::FindDialog(const char* path, void (AdEmpty::*no)(), void (AdEmpty::*yes)()) {
    AdEmpty* front = &Running();
    engine::Transform* t = &front->transform();
    std::string_view rest = path;
    while (t && !rest.empty()) {
        const size_t slash = rest.find('/');
        // Goes down one name at a time: "Panel/LoopDialog" finds Panel and leaves "LoopDialog".
        // With no slash left, the substr takes the whole remainder and the loop ends.
        t = t->Find(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (!t) throw std::logic_error(front->path() + " has no " + path + " under it");
    engine::SceneObject& dialog = t->gameObject();
    for (const auto& [child, handler] : {std::pair{"Button_No", no}, std::pair{"Button_Yes", yes}}) {
        engine::Transform* b = dialog.transform().Find(child);
        auto* button = b ? b->gameObject().GetComponent<engine::gui::Button>() : nullptr;
        if (!button) throw std::logic_error(dialog.path() + " has no " + child + " button");
        button->onClick.AddListener([front, h = handler] { (front->*h)(); });
    }
    return &dialog;
}

engine::SceneObject* AdEmpty::RewardDialog() {
    // Looked up on first use and again if the reference no longer resolves, so a replaced dialog
    // gets its buttons wired too.
    if (!rewardDialog.Get())
        rewardDialog = FindDialog("CustomCanvas/Panel/RewardDialog", &AdEmpty::Btn_No, &AdEmpty::Btn_Yes);
    return rewardDialog.Get();
}

engine::SceneObject* AdEmpty::LoopDialog() {
    if (!loopDialog.Get())
        loopDialog = FindDialog("CustomCanvas/Panel/LoopDialog", &AdEmpty::Btn_NoLoop, &AdEmpty::Btn_YesLoop);
    return loopDialog.Get();
}

// Goes through RewardDialog, so asking for the text may also find and wire the dialog. A missing
// text gives null, and the callers then show the dialog with its text unchanged.
engine::gui::Text* AdEmpty::DialogText() {
    engine::SceneObject* dialog = RewardDialog();
    engine::Transform* t = dialog ? dialog->transform().Find("Text_Dialog") : nullptr;
    return t ? t->gameObject().GetComponent<engine::gui::Text>() : nullptr;
}

ZV_COMPONENT(AdEmpty, engine::Component)
