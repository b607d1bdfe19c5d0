/*
 * Tests the reward chest through the real manager and panels in a running engine. The fixture
 * loads an advert scene, keeps pointers to its two panels and advances time in frames of 1/60 s.
 * Tests show a panel through AdModuleManager, tap it with OpenChest or close it, let time pass
 * with Seconds, and then read panel state, the log or the recorded host calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "ads/ChestPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"
#include "platform/PreferencesStore.h"
#include "platform/host/HostBridge.h"

using namespace engine;
using Quillon::AdModule::AdModuleManager;
using Quillon::AdModule::ChestPanel;

namespace {

// The advertising fixture in an engine with every service and preferences of its own.
class ChestTest : public ::testing::Test {
protected:
    // Preferences and the host bridge are set up before the modules and the scene, so both start
    // with this test's own folder and with no host to answer advert calls.
    ChestTest() {
        platform::PreferencesStore::Configure(dir);
        platform::HostBridge::Install(nullptr);
        modules.Install(engine, ModuleConfig{});
        Load();
    }
    // The editor switch is static and would carry over into the next test. The front outlives a
    // scene change, so swapping in an empty scene is not enough: it and "Privacy" are looked up by
    // name and destroyed, with one more frame run while the engine still exists.
    ~ChestTest() override {
        AdEmpty::SetInEditor(false);
        engine.SetActiveScene(std::make_unique<Scene>("Empty"));
        for (SceneObject* o : {engine.Find("AdEmpty"), engine.Find("Privacy")})
            if (o) SceneObject::Destroy(*o);
        engine.Frame(kDt);
    }
    void Load() {
        ProjectSettings project = ProjectSettings::Load(ProjectSettings::DefaultFile());
        SceneLoader loader(&project);
        engine.SetActiveScene(loader.Load(ZV_SOURCE_DIR "/tests/fixtures/ads_front.yaml", "Ads"));
        engine.Frame(kDt);
        // The pointers are fetched after the first frame and belong to the scene just loaded, so
        // another Load has to fetch them again.
        manager = &AdModuleManager::Instance();
        h = engine.Find("ChestCanvas/ChestH")->GetComponent<ChestPanel>();
        v = engine.Find("ChestCanvas/ChestV")->GetComponent<ChestPanel>();
    }
    void Seconds(double s) {
        // The small slack keeps rounding in the summed t from adding a frame: 0.1 s is 6 frames
        // and 0.25 s is 15.
        for (double t = 0; t < s - 1e-9; t += kDt) engine.Frame(kDt);
    }
    float Fill(const ChestPanel& p) const { return p.progressBar->fillAmount(); }
    bool Shown(const ChestPanel& p) const { return p.gameObject().activeSelf(); }

    static constexpr double kDt = 1.0 / 60.0;
    // Named after the running test, so a shown-once flag saved by one test cannot close the gate
    // in another.
    std::filesystem::path dir = testsupport::TempDir(
        "chest-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Engine engine;
    ModuleSet modules;
    AdModuleManager* manager = nullptr;
    ChestPanel* h = nullptr;
    ChestPanel* v = nullptr;
};

TEST_F(ChestTest, TheGatesOnceCoolDownAndEnableAD) {
    manager->showChestOnlyOnce = true;
    manager->ShowChestPanel();
    EXPECT_TRUE(Shown(*h));
    // The showing is recorded in the preferences, which the once-only gate relies on at the next
    // call.
    EXPECT_EQ(platform::PreferencesStore::Instance().GetInt(AdModuleManager::SHOWN_KEY), 1);
    h->ClosePanel();
    manager->ShowChestPanel();
    EXPECT_FALSE(Shown(*h)) << "only once";
    manager->showChestOnlyOnce = false;

    manager->showChestHaveCD = true;
    manager->ShowChestPanel();
    h->ClosePanel();
    Seconds(100);
    manager->ShowChestPanel();
    EXPECT_FALSE(Shown(*h)) << "100 s into the 300 s cool-down";
    // 100 s and 201 s make 301 s since the showing. The refused call in between must not restart
    // the count, or just 201 s would have passed.
    Seconds(201);
    manager->ShowChestPanel();
    EXPECT_TRUE(Shown(*h)) << "after 300 s";
    h->ClosePanel();
    manager->showChestHaveCD = false;

    manager->activeByEnableAD = true;
    struct Case {
        const char* value;
        bool shows;
    };
    // Expected results alternate, so a value that was ignored would show up as the previous
    // answer. "TRUE" and "True" both pass, so letter case does not matter.
    for (Case c : {Case{"no", false}, Case{"TRUE", true}, Case{"false", false}, Case{"True", true}}) {
        manager->SetEnableAD(c.value);
        manager->ShowChestPanel();
        EXPECT_EQ(Shown(*h), c.shows) << c.value;
        h->ClosePanel();
    }
}

TEST_F(ChestTest, ADelayedShowAndHideAndABadDelay) {
    manager->activeByEnableAD = true;
    manager->ShowChestPanel(0.3f);
    manager->SetEnableAD("false");  // the gate is not asked again after the wait
    // 0.25 s is short of the 0.3 s delay; the next 0.1 s brings it to 0.35 s.
    Seconds(0.25);
    EXPECT_FALSE(Shown(*h));
    Seconds(0.1);
    EXPECT_TRUE(Shown(*h));
    // The delay comes as text: the panel is still up at 2.4 s and gone by 2.55 s.
    manager->HideChestPanel("2.5");
    Seconds(2.4);
    EXPECT_TRUE(Shown(*h));
    Seconds(0.15);
    EXPECT_FALSE(Shown(*h));
    h->gameObject().SetActive(true);
    // Marks where the log stands, so the count covers the bad delay alone. ExpectFailures also
    // tells the test listener that this error was meant. The panel still hides, at once.
    const size_t from = LogCapture::Lines().size();
    manager->HideChestPanel("soon");
    EXPECT_EQ(LogCapture::ExpectFailures("is not a number of seconds", from), 1);
    EXPECT_FALSE(Shown(*h));
}

TEST_F(ChestTest, FortyTapsOpenTheChestWithoutAdvertsAndPausesDrain) {
    int rewards = 0;
    manager->AddChestPanelReward([&] { ++rewards; }, "获得提示一次");
    manager->ShowChestPanel();
    // Taps 0.2 s apart never drain.
    for (int i = 0; i < 20; ++i) {
        h->OpenChest();
        Seconds(0.2);
    }
    // 20 taps reach 0.5, so a tap is worth 0.025 and 40 taps without a pause fill the bar.
    EXPECT_NEAR(h->fillAmountTarget, 0.5f, 1e-4f);
    // A pause of 1.3 s after the last tap (0.2 s of it gone already) drains 0.01.
    Seconds(1.1);
    EXPECT_NEAR(h->fillAmountTarget, 0.49f, 2e-3f);
    // 19 more taps add 0.475 to 0.49, about 0.965, which stays short of full.
    for (int i = 0; i < 19; ++i) {
        h->OpenChest();
        Seconds(0.1);
    }
    Seconds(1.0);
    EXPECT_FALSE(h->chestIsOpen) << "39 taps and a pause are not enough";
    // Three taps add 0.075, which takes the target past 1 even after the last pause's drain.
    for (int i = 0; i < 3; ++i) {
        h->OpenChest();
        Seconds(0.1);
    }
    Seconds(0.5);
    EXPECT_TRUE(h->chestIsOpen);
    EXPECT_EQ(rewards, 1);
    Seconds(0.6);
    // An assertion that stops the test, since the text below means nothing unless the tip is up.
    ASSERT_TRUE(h->TipRewardPanel->activeSelf());
    EXPECT_EQ(engine.Find("ChestCanvas/ChestH/Tip/RewardText")->GetComponent<gui::Text>()->text,
              "获得提示一次");
    Seconds(2);
    EXPECT_EQ(rewards, 1) << "once per showing";
}

// Adverts live (as in the editor): a quarter of the bar asks for the chest video once; its end,
// failed or not, fills the bar, and the chest pays out.
TEST_F(ChestTest, WithAdvertsAQuarterStartsTheVideoAndItsEndOpensTheChest) {
    AdEmpty::SetInEditor(true);
    manager->debugAdTag = true;
    AdEmpty::Instance()->AdTag = true;
    int rewards = 0;
    manager->AddChestPanelReward([&] { ++rewards; }, "");
    manager->ShowChestPanel();
    const size_t from = platform::HostBridge::Calls().size();
    // 12 taps of 0.025 aim at 0.3, past the quarter that starts the video but far from the full
    // bar, so taps alone cannot open the chest here.
    for (int i = 0; i < 12; ++i) {
        h->OpenChest();
        Seconds(0.1);
    }
    Seconds(1);
    long videos = 0;
    // Counts the chest's own video by method and argument, since other advert calls may be
    // recorded in the same stretch.
    for (size_t i = from; i < platform::HostBridge::Calls().size(); ++i)
        videos += platform::HostBridge::Calls()[i].method == "ADShowReward" &&
                  platform::HostBridge::Calls()[i].argument == "宝箱激励";
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(h->chestIsOpen) << "no host answered: the video failed, and the chest still opens";
    EXPECT_EQ(rewards, 1);
    // A failed video must not leave game time stopped.
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Adverts live but not enabled (not on a phone, not in the editor): no video, and the line that
// says so comes again at every physics step while the bar stays past a quarter.
TEST_F(ChestTest, AdvertsNotEnabledSayItAtEveryStep) {
    AdEmpty::Instance()->AdTag = true;
    manager->ShowChestPanel();
    // No frames run between these taps, so the target is already 0.3 when the timed second begins.
    for (int i = 0; i < 12; ++i) h->OpenChest();
    const size_t from = LogCapture::Lines().size();
    Seconds(1);
    long lines = 0;
    for (size_t i = from; i < LogCapture::Lines().size(); ++i)
        lines += LogCapture::Lines()[i].text == "未启用广告 EnableAD:True";
    // The bound is loose because the bar needs part of the second to climb past a quarter.
    EXPECT_GT(lines, 30) << "about one a physics step once the bar has passed a quarter";
    EXPECT_FALSE(h->rewardVideoPlayed);
}

TEST_F(ChestTest, UprightPortraitTakesThePortraitPanel) {
    AdEmpty::SetInEditor(true);
    // Upside-down portrait expects the landscape panel h; of these three, upright portrait alone
    // expects v. Closing the panel each round keeps one case from passing on the panel left up by
    // another.
    for (auto [orientation, panel] :
         {std::pair{ScreenOrientation::Portrait, v}, std::pair{ScreenOrientation::PortraitUpsideDown, h},
          std::pair{ScreenOrientation::LandscapeLeft, h}}) {
        manager->debugScreenOrientation = orientation;
        manager->ShowChestPanel();
        EXPECT_EQ(manager->currentChestPanel.Get(), panel);
        EXPECT_TRUE(Shown(*panel));
        panel->ClosePanel();
    }
}

}  // namespace
