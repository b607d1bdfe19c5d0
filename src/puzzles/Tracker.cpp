/*
 * Builds the unlock event from the object's name and the game clock, then records it without
 * letting a std::exception from the outbox reach the caller.
 */
#include "puzzles/Tracker.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/analytics/AnalyticsOutbox.h"

std::string Tracker::FormatTime(double seconds) {
    // Large values switch to an exponent: 1234567.8 gives "1234568", but 12345678 gives
    // "1.234568e+07".
    return fmt::format("{:.7g}", seconds);
}

void Tracker::FireKeypadUnlocked(const engine::SceneObject& keypadObject) {
    platform::AnalyticsEvent event;
    event.name = KEYPAD_UNLOCKED_EVENT;
    event.fields.emplace_back("name", keypadObject.name());
    event.fields.emplace_back("time", FormatTime(engine::Time::time()));
    try {
        platform::AnalyticsOutbox::Record(event);
    } catch (const std::exception& e) {
        engine::Log::Error("{}: the \"{}\" event was not recorded: {}", keypadObject.path(), event.name,
                           e.what());
    }
}
