#include "puzzles/Tracker.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/analytics/AnalyticsOutbox.h"

void Tracker::FireKeypadUnlocked(const engine::SceneObject& keypadObject) {
    platform::AnalyticsEvent event;
    event.name = KEYPAD_UNLOCKED_EVENT;
    event.fields.emplace_back("name", keypadObject.name());
    event.fields.emplace_back("time", fmt::format("{:.7g}", static_cast<float>(engine::Time::time())));
    try {
        platform::AnalyticsOutbox::Record(event);
    } catch (const std::exception& e) {
        engine::Log::Error("{}: the \"{}\" event was not recorded: {}", keypadObject.path(), event.name,
                           e.what());
    }
}
