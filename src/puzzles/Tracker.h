#pragma once
#include <string>

#include "engine/core/SceneObject.h"

// The game's analytics events, recorded in the durable outbox.
class Tracker {
public:
    static constexpr const char* KEYPAD_UNLOCKED_EVENT = "keypad_unlocked";

    // "keypad_unlocked" with the padlock object's "name" and the game "time" in seconds (up to
    // 7 significant digits). Fire and forget: an outbox that refuses it is logged, nothing more.
    static void FireKeypadUnlocked(const engine::SceneObject& keypadObject);
    // Seconds in the general number format: at most 7 significant digits ("12.34568").
    static std::string FormatTime(double seconds);
};
