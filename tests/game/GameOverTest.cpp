/*
 * Shows the same end screen in two passes, one with an advertising front and one without. The
 * scene is activated with the screen off, so the later switch-on is what the test observes. Log
 * lines and bridge calls may already be there from before, so both are counted from a mark taken
 * just ahead of that step.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdEmpty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/flow/GameOver.h"
#include "platform/host/HostBridge.h"

using namespace engine;

namespace {

long Calls(const char* method, size_t from) {
    long n = 0;
    for (size_t i = from; i < platform::HostBridge::Calls().size(); ++i)
        n += platform::HostBridge::Calls()[i].method == method;
    return n;
}

// The end screen shows: "游戏结束" and the interstitial, through the front when there is one,
// without it (and saying so) when the scene has none.
TEST(GameOverTest, TheEndScreenSaysSoAndAsksForTheInterstitial) {
    for (bool withFront : {true, false}) {
        Engine engine;
        Scene& scene = engine.activeScene();
        if (withFront) scene.CreateObject("AdEmpty").AddComponent<AdEmpty>();
        SceneObject& screen = scene.CreateObject("WinScreen");
        screen.AddComponent<GameOver>();
        screen.SetActive(false);
        scene.Activate();
        const size_t lines = LogCapture::Lines().size(), calls = platform::HostBridge::Calls().size();
        screen.SetActive(true);
        EXPECT_EQ(LogCapture::Count("游戏结束", lines), 1);
        EXPECT_EQ(Calls("ADShowChaPing", calls), withFront ? 1 : 0);
        EXPECT_EQ(LogCapture::Count("GameOver: no advertising front", lines), withFront ? 0 : 1);
        // The front is found through a static accessor, so it must be gone before the pass that
        // expects none.
        if (AdEmpty* front = AdEmpty::Instance()) SceneObject::Destroy(front->gameObject());
        engine.Frame(1.0 / 60);
    }
}

}  // namespace
