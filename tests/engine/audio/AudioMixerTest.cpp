/*
 * Checks loudness, panning and voice counts by mixing into a buffer in memory, without a sound
 * device, and checks the fallback driver separately. Sources are placed around a camera at the
 * origin; Listen runs an engine frame, lets the gains settle and returns the mean level as x for
 * left and y for right. Voice counts are read straight from the mixer, which works only while it
 * is registered as an engine module.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// A listener at the origin looking along +z, and a mixer that mixes only when asked.
class AudioMixerTest : public testing::Test {
protected:
    void SetUp() override {
        SceneObject& ear = e.activeScene().CreateObject("Ear");
        ear.AddComponent<Camera>();
        e.AddModule(&mixer);
    }
    // The mixer is declared after the engine and so is destroyed first; it has to be taken out
    // before that, or the engine would keep a pointer to a dead module.
    void TearDown() override { e.RemoveModule(&mixer); }
    AudioSource& Source(const char* name, Vec3 at, const char* clip = "click") {
        SceneObject& o = e.activeScene().CreateObject(name);
        o.transform().SetPosition(at);
        AudioSource& s = o.AddComponent<AudioSource>();
        s.clip = clip;
        return s;
    }
    // Mean loudness of each channel over `frames` frames, once the gains have settled.
    Vec2 Listen(int frames = 480) {
        e.Frame(1.0 / 60);
        // Left and right samples alternate, so a frame takes two floats.
        buffer.assign(size_t(frames) * 2, 0.0f);
        mixer.Mix(buffer.data(), 64);  // the gains glide to their new values over one buffer
        mixer.Mix(buffer.data(), frames);
        Vec2 sum(0);
        // Samples swing around zero, and without the absolute value they would largely cancel out.
        for (int i = 0; i < frames; ++i) sum += Vec2(std::fabs(buffer[2 * i]), std::fabs(buffer[2 * i + 1]));
        return sum / float(frames);
    }

    Engine e;
    AudioMixer mixer{AudioMixer::Output::None};
    std::vector<float> buffer;
};

TEST_F(AudioMixerTest, SpatialSourcesFadeWithDistanceAndPanToTheirSide) {
    AudioSource& right = Source("Right", Vec3(2, 0, 0), "ambience_house");
    right.loop = true;
    right.Play();
    Vec2 near = Listen();
    EXPECT_GT(near.y, near.x * 2) << "a source on the right is louder on the right";

    right.transform().SetPosition(Vec3(-6, 0, 0));
    Vec2 far = Listen();
    EXPECT_GT(far.x, far.y * 2);
    // The louder ear is compared in both cases: left at distance 6 against right at distance 2.
    EXPECT_LT(far.x, near.y * 0.6f);

    right.transform().SetPosition(Vec3(0, 0, 40));  // beyond maxDistance
    EXPECT_EQ(Listen(), Vec2(0));

    right.spatial = false;  // heard as it is, wherever it stands
    right.volume = 0.5f;
    // The source still stands at 40, where it was silent a moment ago; now both gains are simply
    // its volume.
    EXPECT_EQ(AudioMixer::Gains(right), Vec2(0.5f));
    Vec2 flat = Listen();
    EXPECT_NEAR(flat.x, flat.y, 1e-6);
    EXPECT_GT(flat.x, 0.01f);
}

TEST_F(AudioMixerTest, PlayRestartsOneShotsLayerStopAndDisableSilence) {
    AudioSource& s = Source("Door", Vec3(0, 0, 1));
    s.clip = "ambience_house";
    s.loop = true;
    s.Play();
    s.Play();
    EXPECT_EQ(mixer.activeVoices(), 1) << "a plain Play restarts the source's clip";
    s.PlayOneShot("click");
    s.PlayOneShot("click");
    // One loop and two clicks: one-shots add voices and replace neither the loop nor each other.
    EXPECT_EQ(mixer.activeVoices(), 3);
    Listen(4800);  // 0.1 s: the clicks are over, the loop goes on
    EXPECT_EQ(mixer.activeVoices(), 1);
    s.Stop();
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_EQ(Listen(), Vec2(0));

    s.Play();
    s.gameObject().SetActive(false);
    EXPECT_EQ(mixer.activeVoices(), 0);
    s.gameObject().SetActive(true);
    // Played again so that there is a voice for Destroy to end.
    s.Play();
    SceneObject::Destroy(s.gameObject());
    e.Frame(1.0 / 60);
    EXPECT_EQ(mixer.activeVoices(), 0) << "a destroyed source's voice ends";
}

TEST(AudioOutputTest, WithoutASoundDeviceTheDummyDriverTakesOverAndSaysSo) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture::Clear();
    {
        AudioMixer mixer(AudioMixer::Output::Device);
        EXPECT_EQ(mixer.driver(), "dummy");
    }
    // Set again so the second mixer also starts from a driver that does not exist, whatever the
    // first one left in the variable.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        AudioMixer again(AudioMixer::Output::Device);
        EXPECT_EQ(again.driver(), "dummy");
    }
    long said = LogCapture::Find("playing silently through the dummy driver");
    EXPECT_GE(said, 0);
    // The search starts just after the first message, so a second one from either mixer would be
    // found.
    EXPECT_EQ(LogCapture::Find("playing silently", nullptr, static_cast<size_t>(said) + 1), -1)
        << "said once";
    // A variable that was not set is removed, since an empty value is not the same as none.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
