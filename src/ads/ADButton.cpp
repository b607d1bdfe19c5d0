/*
 * Turns a press into a stored unlock: OnCreate settles the key and wires the click, UnlockRewardAD
 * writes 1 under that key once the reward comes, and Update sees the value and hides the object.
 * The preferences are the only link between the last two.
 */
#include "ads/ADButton.h"

#include "ads/AdEmpty.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gui/Button.h"
#include "platform/PreferencesStore.h"

void ADButton::Reflect(engine::TypeBuilder<ADButton>& t) {
    t.Field("key", &ADButton::key);
    t.Field("adKeyType", &ADButton::adKeyType);
    t.Op("UnlockRewardAD", &ADButton::UnlockRewardAD);
}

void ADButton::OnCreate() {
    if (auto* button = GetComponent<engine::gui::Button>())
        button->onClick.AddListener([this] { UnlockRewardAD(); });
    switch (adKeyType) {
        case AdKeyType::Guid:
            key = engine::Random::NewGuid();
            break;
        case AdKeyType::ParentName:
            if (engine::Transform* parent = transform().parent()) {
                key = parent->gameObject().name();
            } else {
                engine::Log::Warn("{}: an ADButton keyed by its parent's name has no parent; it does nothing",
                                  path());
                _keyless = true;
            }
            break;
        case AdKeyType::Input:
            break;
    }
}

void ADButton::Update() {
    if (_keyless) return;
    if (platform::PreferencesStore::Instance().GetInt(key, 0) == 1) gameObject().SetActive(false);
}

void ADButton::UnlockRewardAD() {
    if (_keyless) return;
    // Copied into the closure, so a late answer needs nothing from this button, which may be gone
    // by then.
    const std::string unlockKey = key;
    auto unlock = [unlockKey] {
        engine::Log::GameInfo("解锁");
        platform::PreferencesStore::Instance().SetInt(unlockKey, 1);
    };
    if (AdEmpty* front = AdEmpty::Front("ADButton")) {
        front->ShowRewardPanel("观看视频解锁", unlock);
        return;
    }
    // With no front in the scene the unlock is given at once, without a video.
    unlock();
}

ZV_COMPONENT(ADButton, engine::Component)
