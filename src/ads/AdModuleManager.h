#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ads/ADButton.h"
#include "ads/ChestPanel.h"
#include "engine/core/Reflection.h"
#include "engine/core/RegisteredInstance.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/input/ScreenOrientation.h"

namespace Quillon::AdModule {

// The scene's chest manager: whether the chest panel may show (once ever, a cool-down, adverts
// enabled by the host), which panel suits the screen, the reward it pays, and showing and hiding
// it, also on the host's request.
class AdModuleManager final : public engine::Component {
public:
    static constexpr const char* SHOWN_KEY = "HasBeenShowChestPanel";
    static void Reflect(engine::TypeBuilder<AdModuleManager>& t);
    static inline engine::RegisteredInstance<AdModuleManager> instance{engine::InstancePolicy::FirstStays};

    bool showChestOnGameStart = false;
    bool showChestOnlyOnce = false;
    bool showChestHaveCD = false;
    float showChestCD = 300.0f;
    bool activeByEnableAD = false;
    bool EnableAD = true;
    engine::Ref<ChestPanel> chestPanel_H;
    engine::Ref<ChestPanel> chestPanel_V;
    engine::Ref<ChestPanel> currentChestPanel;
    bool debugAdTag = false;
    engine::ScreenOrientation debugScreenOrientation = engine::ScreenOrientation::LandscapeLeft;
    float chestCDTimer = 0.0f;

    // The registered manager, or one with the defaults and no panels when the scene has none.
    static AdModuleManager& Instance();
    // Whether the game runs inside the Android host (a host bridge that reads its fields).
    static bool OnAndroid();
    engine::ScreenOrientation ScreenOrientation() const;

    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;

    void ShowChestPanel();
    void ShowChestPanel(float delayTime);
    void HideChestPanel(const std::string& para);
    void SetEnableAD(const std::string& value);
    void AddChestPanelReward(std::function<void()> action, const std::string& rewardText);
    void AddChestPanelReward(const std::vector<ADButton*>& ADButtons, const std::string& rewardText);

private:
    bool GateRefuses() const;
    void Show();
    ChestPanel* ChoosePanel();
    void ShowChestPanelOp() { ShowChestPanel(); }
    void ShowChestPanelAfter(float delayTime) { ShowChestPanel(delayTime); }
    engine::Sequence ShowChestPanelDelay(float delayTime);
    engine::Sequence HideChestPanelDelay(float delayTime);
};

}  // namespace Quillon::AdModule
