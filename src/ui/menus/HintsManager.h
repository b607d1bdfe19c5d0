#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"

class Hint;

// The hint button and its two windows in the game scene: a hint is paid for with the reward chest
// (OpenHintRequest) or a rewarded video (ShowVideoAd), and shown in "hint-message".
class HintsManager final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HintsManager>& t);

    static constexpr const char* REQUEST_WINDOW = "hint-request";
    static constexpr const char* MESSAGE_WINDOW = "hint-message";
    static constexpr const char* CHEST_REWARD_TEXT = "获得一条提示";

    engine::Ref<engine::gui::Button> hintIcon;
    engine::Ref<engine::gui::Text> hintMessage;

    void OpenHintRequest();
    void Close();
    void OpenHintMessage(const Hint& hint);
    void ShowVideoAd();
    void OnAdSuccess();

private:
    void ShowNewHint();
};
