#pragma once
// The host activity played on the desktop, for developers and playtests: it answers a rewarded
// video ("ADShowReward") after a delay of real time with a chosen outcome ("Reward", or a failure
// text), shows a placeholder advert over the game meanwhile (and briefly for the other adverts),
// and serves the "EnableAD" field. Its answers go through the host message queue to the object
// that holds the advertising front.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/gui/Text.h"
#include "platform/host/HostBridge.h"

namespace platform {

class SimulatedHost final : public HostBridge {
public:
    struct Settings {
        double rewardDelay = 1.5;              // seconds of real time a video "plays"
        std::string rewardOutcome = "Reward";  // or a text with "fail" in it
        std::string frontObject = "AdEmpty";   // where ReceiveRewardFromAndroid goes
        bool enableAD = true;                  // the host's "EnableAD"
        bool showAdverts = true;               // the placeholder over the game
    };
    SimulatedHost() = default;
    explicit SimulatedHost(Settings settings) : _settings(std::move(settings)) {}
    ~SimulatedHost() override;

    bool Call(std::string_view method) override;
    bool Call(std::string_view method, std::string_view argument) override;
    std::optional<bool> ReadBool(std::string_view field) override;
    const char* Name() const override { return "simulator"; }
    void Tick() override;

    Settings& settings() { return _settings; }
    bool showingAdvert() const { return _advertUntil > 0; }

private:
    void ShowAdvert(const char* title, double seconds);
    void HideAdvert();
    engine::SceneObject* Overlay();

    Settings _settings;
    struct Answer {
        double at;
        std::string outcome;
    };
    std::vector<Answer> _answers;
    double _advertUntil = 0;
    engine::Ref<engine::SceneObject> _overlay;
    engine::Ref<engine::gui::Text> _title;
};

}  // namespace platform
