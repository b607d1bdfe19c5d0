/*
 * Stands in for the phone's activity by showing a placeholder for adverts and answering rewarded
 * videos later. A reward call stores an answer with its due time, and Tick posts it to the host
 * message queue once that time has come. The overlay is built at the first advert shown, then
 * switched on and off; one deadline, zero when nothing shows, decides when it goes.
 */
#include "platform/host/SimulatedHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/Rect.h"
#include "engine/gui/Text.h"
#include "platform/host/HostMessageQueue.h"

namespace platform {

namespace {
constexpr double BRIEF_ADVERT = 1.5;  // seconds an interstitial or native placeholder shows
}

SimulatedHost::~SimulatedHost() {
    // The overlay is kept across scene loads, so it would outlive this host if it were not
    // destroyed here.
    if (engine::SceneObject* o = _overlay.Get()) engine::SceneObject::Destroy(*o);
}

bool SimulatedHost::Call(std::string_view method) {
    if (method == "ADShowChaPing") ShowAdvert("插屏广告（模拟）", BRIEF_ADVERT);
    if (method == "ADShowNative") ShowAdvert("原生广告（模拟）", BRIEF_ADVERT);
    if (method == "ADShowKaiPing") ShowAdvert("开屏广告（模拟）", BRIEF_ADVERT);
    // Unknown methods count as taken too; they just have no effect.
    return true;
}

bool SimulatedHost::Call(std::string_view method, std::string_view) {
    if (method == "ADShowReward") {
        // The outcome is copied now, so a later change of settings does not alter an answer
        // already waiting, while the receiving object is read only when the answer is posted. The
        // answer is queued even when placeholders are switched off.
        _answers.push_back({engine::Time::unscaledTime() + _settings.rewardDelay, _settings.rewardOutcome});
        ShowAdvert("激励视频（模拟）", _settings.rewardDelay);
    }
    return true;
}

std::optional<bool> SimulatedHost::ReadBool(std::string_view field) {
    if (field == "EnableAD") return _settings.enableAD;
    return std::nullopt;
}

// With the default delay, a video asked for at 10.0 s is answered on the first Tick at or after
// 11.5 s. Several requests wait independently, each with its own due time.
void SimulatedHost::Tick() {
    const double now = engine::Time::unscaledTime();
    for (size_t i = 0; i < _answers.size();) {
        if (_answers[i].at > now) {
            ++i;
            continue;
        }
        HostMessageQueue::Instance().Post(_settings.frontObject, "ReceiveRewardFromAndroid",
                                          _answers[i].outcome);
        // The erase moves the next answer into slot i, so the index stays where it is.
        _answers.erase(_answers.begin() + static_cast<long>(i));
    }
    if (_advertUntil > 0 && now >= _advertUntil) HideAdvert();
}

engine::SceneObject* SimulatedHost::Overlay() {
    // The reference may be empty again if the overlay was destroyed elsewhere; it is then rebuilt.
    if (engine::SceneObject* o = _overlay.Get()) return o;
    if (!engine::Engine::HasCurrent()) return nullptr;
    engine::Engine& e = engine::Engine::Current();
    engine::SceneObject& root = e.activeScene().CreateObject("SimulatedAdvert");
    auto& canvas = root.AddComponent<engine::gui::Canvas>();
    canvas.sortingOrder = 1000;
    // Keeps an advert and its title alive when the game changes scene while it shows.
    e.DontDestroyOnLoad(root);
    engine::SceneObject& plate = e.activeScene().CreateObject("Plate", &root);
    auto& rect = plate.AddComponent<engine::gui::Rect>();
    rect.anchorMin = engine::Vec2(0.15f, 0.15f);
    rect.anchorMax = engine::Vec2(0.85f, 0.85f);
    rect.size = engine::Vec2(0, 0);
    plate.AddComponent<engine::gui::Image>().color = engine::Color{0.08f, 0.07f, 0.1f, 0.94f};
    engine::SceneObject& label = e.activeScene().CreateObject("Title", &plate);
    auto& labelRect = label.AddComponent<engine::gui::Rect>();
    labelRect.anchorMin = engine::Vec2(0, 0);
    labelRect.anchorMax = engine::Vec2(1, 1);
    labelRect.size = engine::Vec2(0, 0);
    auto& text = label.AddComponent<engine::gui::Text>();
    text.fontSize = 44;
    text.alignment = engine::gui::TextAnchor::MiddleCenter;
    text.color = engine::Color{0.95f, 0.85f, 0.55f, 1};
    text.raycastTarget = false;
    _title = &text;
    _overlay = &root;
    return &root;
}

void SimulatedHost::ShowAdvert(const char* title, double seconds) {
    if (!_settings.showAdverts) return;
    engine::SceneObject* overlay = Overlay();
    if (!overlay) return;
    if (engine::gui::Text* text = _title.Get()) text->SetText(std::string(title) + "\n广告位");
    overlay->SetActive(true);
    // The later deadline wins. If a video runs until 15.0 and a brief advert starts at 11.0, its
    // 12.5 does not shorten the display, though the title changes to the newer advert.
    _advertUntil = std::max(_advertUntil, engine::Time::unscaledTime() + seconds);
    engine::Log::Info("host simulator: showing \"{}\" for {:.1f} s", title, seconds);
}

void SimulatedHost::HideAdvert() {
    _advertUntil = 0;
    if (engine::SceneObject* o = _overlay.Get()) o->SetActive(false);
}

}  // namespace platform
