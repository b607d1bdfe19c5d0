// The one-clip Animation: plays its clip from the start, keeps the last pose of a clip that
// does not loop, wraps one that does, and reports a broken or missing clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"

using namespace engine;

namespace {

// Runs clips written by the test on a small object tree. The clip library is one shared instance,
// so its content root is moved to a temporary folder for the test and set back to the real content
// afterwards.
class AnimationTest : public testing::Test {
protected:
    void SetUp() override {
        root = testsupport::TempDir("clip-tests");
        std::filesystem::create_directories(root / "clips");
        AnimationClipLibrary::Get().SetContentRoot(root.string());
        // The tests count logged errors, so those left by earlier tests must go first.
        LogCapture::Clear();
    }
    void TearDown() override {
        AnimationClipLibrary::Get().SetContentRoot(std::string(ZV_SOURCE_DIR) + "/content");
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "clips" / (name + ".yaml")) << text;
        // Clips the library already holds are dropped, so the next use reads the file just
        // written.
        AnimationClipLibrary::Get().Clear();
    }
    // "Screw" with a child "Thread" and the clip on it.
    Animation& Make(const std::string& clip) {
        screw = &engine.activeScene().CreateObject("Screw");
        thread = &engine.activeScene().CreateObject("Thread", screw);
        Animation& a = screw->AddComponent<Animation>();
        a.clip = AnimationClipAsset(clip);
        // The clip is set before the scene is activated, so the component is complete when it
        // comes to life.
        engine.activeScene().Activate();
        return a;
    }
    void Frames(int n) {
        // A tenth of a second each, so ten frames are one second of clip time.
        for (int i = 0; i < n; ++i) engine.Frame(0.1);
    }
    std::filesystem::path root;
    Engine engine;
    SceneObject* screw = nullptr;
    SceneObject* thread = nullptr;
};

// Lasts one second and moves two objects: the child slides 0.04 along z while the object with the
// Animation doubles in size.
const char* kTurnOut = R"(
tracks:
  - path: Thread
    position: [{time: 0, value: [0, 0, 0]}, {time: 1, value: [0, 0, 0.04]}]
  - path: ""
    scale: [{time: 0, value: [1, 1, 1]}, {time: 1, value: [2, 2, 2]}]
)";

TEST_F(AnimationTest, PlaysItsClipOnceAndKeepsTheLastPose) {
    Write("turn_out", kTurnOut);
    Animation& a = Make("turn_out");
    Frames(3);
    EXPECT_FALSE(a.isPlaying()) << "nothing plays until asked";
    EXPECT_EQ(thread->transform().localPosition().z, 0.0f);
    a.Play();
    // Half a second, half of the clip: z is 0.04 / 2 = 0.02 and the scale is halfway from 1 to 2.
    Frames(5);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(thread->transform().localPosition().z, 0.02f, 1e-5);
    EXPECT_NEAR(screw->transform().localScale().x, 1.5f, 1e-5) << "\"\" is the object itself";
    // 1.5 seconds in all, past the end of the clip: it stops, and the pose stays at the last key
    // instead of going back.
    Frames(10);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_NEAR(thread->transform().localPosition().z, 0.04f, 1e-6);
    a.Play();  // from the start again
    // No frame has run since Play, so Play itself must apply the first pose.
    EXPECT_NEAR(thread->transform().localPosition().z, 0.0f, 1e-6);
}

TEST_F(AnimationTest, ALoopingClipWrapsAndPlayAutomaticallyStartsOnEnable) {
    Write("spin",
          "loop: true\ntracks:\n  - path: Thread\n    position: [{time: 0, value: [0, 0, 0]}, "
          "{time: 1, value: [1, 0, 0]}]\n");
    screw = &engine.activeScene().CreateObject("Screw");
    thread = &engine.activeScene().CreateObject("Thread", screw);
    // Inactive while it is set up, so that the clip and playAutomatically are in place before the
    // object is enabled. Enabling it is then the only thing that can start the clip, as the test
    // never calls Play.
    screw->SetActive(false);
    Animation& a = screw->AddComponent<Animation>();
    a.clip = AnimationClipAsset("spin");
    a.playAutomatically = true;
    engine.activeScene().Activate();
    screw->SetActive(true);
    // 1.3 seconds in a clip of one second: one full turn and 0.3 into the next, where x is 0.3.
    Frames(13);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(thread->transform().localPosition().x, 0.3f, 1e-4);
}

TEST_F(AnimationTest, BrokenOrMissingClipsSaySoWithTheirPlace) {
    Write("bad", "tracks:\n  - path: Thread\n    position: [{time: 0, value: [0, 0]}]\n");
    EXPECT_NE(AnimationClipLibrary::Get().Check("bad").find("bad.yaml:3:"), std::string::npos)
        << AnimationClipLibrary::Get().Check("bad");
    EXPECT_NE(AnimationClipLibrary::Get().Check("../bad").find("leaves clips/"), std::string::npos);
    EXPECT_NE(AnimationClipLibrary::Get().Check("absent").find("no animation clip \"absent\""),
              std::string::npos);
    // A clip naming a child that is not there, or no clip at all: one error each, no crash.
    Write("elsewhere",
          "tracks:\n  - path: Nut\n    position: [{time: 0, value: [0, 0, 0]}, {time: 1, value: "
          "[0, 0, 1]}]\n");
    Animation& a = Make("elsewhere");
    a.Play();
    Frames(12);
    // Twelve frames, one error: the missing child is reported once and not again on each frame.
    EXPECT_EQ(LogCapture::ExpectFailures("animates \"Nut\", which is not below this object"), 1);
    a.clip = AnimationClipAsset();
    a.Play();
    EXPECT_EQ(LogCapture::ExpectFailures("Animation.Play() with no clip"), 1);
}

}  // namespace
