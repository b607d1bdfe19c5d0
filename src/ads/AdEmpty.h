#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/RegisteredInstance.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/gui/Text.h"

// The advertising front: one persistent component through which the game asks for adverts. It
// forwards plain requests to the bridge (turning some by store variant), and runs the rewarded
// video: an optional dialog, game time stopped while the video plays, the pending reward on
// success, time running again after any outcome. While adverts are not live it grants every
// reward at once.
class AdEmpty final : public engine::Component {
public:
    enum class platformName : int32_t { VIVO = 0, MI = 1, OPPO = 2 };
    static void Reflect(engine::TypeBuilder<AdEmpty>& t);
    static inline engine::RegisteredInstance<AdEmpty> instance{engine::InstancePolicy::FirstStays};

    bool AdTag = false;  // adverts are live: rewarded videos go to the host
    float delayShowTime = 300.0f;
    float loopShowTime = 30.0f;
    engine::Ref<engine::SceneObject> Loading1;
    engine::Ref<engine::SceneObject> Loading2;
    std::function<void()> onReward;  // the pending reward

    // The front, or null when the scene was loaded without one.
    static AdEmpty* Instance() { return instance.Get(); }
    // For callers that go on without adverts: the front, or null after one line naming `caller`.
    static AdEmpty* Front(const char* caller);
    static platformName CurrentPlatform();
    // The store variant is fixed when the game is built; tests and playtests may pick another.
    static void SetPlatformForTests(platformName variant);
    // The developer setting "in the editor" (off in every build the players get).
    static bool InEditor();
    static void SetInEditor(bool on);

    // Run after every rewarded-video outcome. One subscription per key.
    void SubscribeVideoEnd(const void* key, std::function<void()> callback);
    void UnsubscribeVideoEnd(const void* key);

    void OnCreate() override;

    // Plain requests and their static twins.
    void ADShowKaiPing();
    void ADShowBanner();
    void ADShowNative(bool apply);
    void ADShowNative_IntervalTime();
    void ADShowNative_IntervalNumber();
    void ADShowChaPing();
    void ADShowQuit();
    void ADShowMoreExciting();
    void ADShowMobileType();
    void YinSiZhengCe();
    void CloseAD();
    void OpenAD();
    void SignoutOnlyAccount();
    void Btn_DisableShowBanner();
    void Btn_EnableShowBanner();
    void Btn_CloseNativeAd();
    void SetAdTagToTrue();

    // Rewarded videos.
    void ADShowReward(const std::string& award);
    void ReceiveRewardFromAndroid(const std::string& rewardIndex);
    void ShowRewardPanel(const std::string& dialog, std::function<void()> action);
    void ShowRewardPanel(const std::string& dialog);

    // The dialogs' buttons.
    void Btn_Yes();
    void Btn_No();
    void Btn_YesLoop();
    void Btn_NoLoop();

    void Loading(engine::SceneObject* LoadingPanle);

    engine::SceneObject* RewardDialog();
    engine::SceneObject* LoopDialog();
    engine::gui::Text* DialogText();

private:
    // The front in charge: the registered one, or this one when none is (a test's lone front).
    AdEmpty& Running() { return Instance() ? *Instance() : *this; }
    void ShowLoopDialog();
    void ShowRewardPanelOp(const std::string& dialog) { ShowRewardPanel(dialog); }
    engine::Sequence DelayShow(engine::Ref<engine::SceneObject> panel);
    engine::SceneObject* FindDialog(const char* path, void (AdEmpty::*no)(), void (AdEmpty::*yes)());

    engine::Ref<engine::SceneObject> loopDialog;
    engine::Ref<engine::SceneObject> rewardDialog;
    std::vector<std::pair<const void*, std::function<void()>>> _videoEnd;
};
