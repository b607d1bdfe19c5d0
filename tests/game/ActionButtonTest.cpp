/*
 * Presses an ActionButton directly through its interaction handlers, with no input or aiming
 * involved, and checks what follows: listeners counted by a captured integer, sounds read from
 * AudioLog, messages from LogCapture. Each test builds its own Engine and scene, but both logs are
 * reached through static calls, so a test clears the log or remembers its length before acting.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Player.h"
#include "interaction/ActionButton.h"

using namespace engine;

namespace {

TEST(ActionButtonTest, APressPlaysRunsItsListOnceAndUntagsTheButton) {
    Engine engine;
    // Without this, a "click" from "Switch" logged earlier in the same process could push the
    // count below past 1.
    AudioLog::Clear();
    Player& player = engine.activeScene().CreateObject("PlayerRig").AddComponent<Player>();
    SceneObject& object = engine.activeScene().CreateObject("Switch");
    object.SetTag("Interactable");
    object.AddComponent<AudioSource>();
    ActionButton& button = object.AddComponent<ActionButton>();
    button.buttonSound = "click";
    int runs = 0;
    button.action.AddListener([&] { ++runs; });
    engine.Frame(0.02);

    button.HandleInteraction(player);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(AudioLog::Count("click", "Switch"), 1);
    EXPECT_EQ(object.tag(), "Untagged");
}

TEST(ActionButtonTest, WithoutAnAudioSourceItSaysSoAndStillRunsItsList) {
    Engine engine;
    Player& player = engine.activeScene().CreateObject("PlayerRig").AddComponent<Player>();
    ActionButton& button = engine.activeScene().CreateObject("Mute").AddComponent<ActionButton>();
    int runs = 0;
    button.action.AddListener([&] { ++runs; });
    engine.Frame(0.02);
    // Taken after the setup frame, so only a message logged by the press itself can satisfy the
    // search.
    size_t from = LogCapture::Lines().size();
    button.HandleInteraction(player);
    EXPECT_EQ(runs, 1);
    EXPECT_GE(LogCapture::Find("Mute: no AudioSource", nullptr, from), 0);
}

TEST(InteractElementTest, AnElementWithoutASecondaryInteractionOnlyLogs) {
    Engine engine;
    Player& player = engine.activeScene().CreateObject("PlayerRig").AddComponent<Player>();
    ActionButton& button = engine.activeScene().CreateObject("Switch").AddComponent<ActionButton>();
    // Set so that the last check can tell an untouched tag from the "Untagged" that a primary
    // press leaves.
    button.gameObject().SetTag("Interactable");
    int runs = 0;
    button.action.AddListener([&] { ++runs; });
    size_t from = LogCapture::Lines().size();
    button.HandleSecondaryInteraction(player);
    EXPECT_GE(LogCapture::Find("No Secondary Interaction", nullptr, from), 0);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(button.gameObject().tag(), "Interactable");
}

}  // namespace
