/*
 * Checks what an AudioSource records and how long it counts as playing, using the play log and the
 * engine's clock and not the sound itself. Each test gets a temporary content folder with two
 * short clips and a source on an object named Door. Frames advances time in steps of 0.1 s, so the
 * clip lengths decide after which frame a sound is over. The content root and the play log are
 * shared by the whole process, so SetUp points them at a fresh start and TearDown puts the root
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextResources.h"
#include "engine/scene/SceneLoader.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Writes a silent mono WAV with 16-bit samples at 48000 Hz. The length in seconds is frames /
// 48000, so 12000 frames give 0.25 s.
void WriteWav(const fs::path& file, int frames) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header minus 8 is 36, plus 2
    // bytes a sample. For 12000 frames that is 24036.
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    // In order: size of this chunk, PCM, one channel, sample rate, bytes per second (48000 * 2),
    // bytes per frame, bits per sample. A change to the rate or sample size must change the
    // derived values too.
    u32(16), u16(1), u16(1), u32(48000), u32(96000), u16(2), u16(16);
    out << "data";
    u32(frames * 2);
    for (int i = 0; i < frames; ++i) u16(0);
}

// A content folder of its own: a 0.5 s recipe and a 0.25 s WAV.
class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("zv_audio_" + std::to_string(::getpid()));
        fs::create_directories(root / "sounds");
        std::ofstream(root / "sounds" / "beep.yaml") << "length: 0.5\nvoices: [{wave: sine, freq: 440}]\n";
        WriteWav(root / "sounds" / "tick.wav", 12000);
        TextResources::SetContentRoot(root);
        AudioLog::Clear();
        source = &engine.activeScene().CreateObject("Door").AddComponent<AudioSource>();
    }
    void TearDown() override {
        // The root moves back before the folder goes, so it never names a deleted directory.
        TextResources::SetContentRoot(fs::path(ZV_SOURCE_DIR) / "content");
        fs::remove_all(root);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.1);
    }

    fs::path root;
    Engine engine;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysAreRecordedWithClipSourceKindAndFrame) {
    source->clip = "beep";
    Frames(2);
    source->Play();
    source->PlayOneShot("tick");
    ASSERT_EQ(AudioLog::Plays().size(), 2u);
    const AudioPlay& play = AudioLog::Plays()[0];
    EXPECT_EQ(play.clip, "beep");
    EXPECT_EQ(play.source, "Door");
    EXPECT_FALSE(play.oneShot);
    // Frames count from 0, so after two of them the latest is number 1.
    EXPECT_EQ(play.frame, 1);
    EXPECT_EQ(AudioLog::Plays()[1].clip, "tick");
    EXPECT_TRUE(AudioLog::Plays()[1].oneShot);
    EXPECT_EQ(source->clip.name, "beep");  // a one-shot leaves the clip alone
    EXPECT_EQ(AudioLog::Count("tick", "Door"), 1);
    EXPECT_EQ(AudioLog::Count("", "Elsewhere"), 0);
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLength) {
    source->clip = "beep";  // 0.5 s
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 0.4 s is still inside the 0.5 s clip; the fifth frame reaches its end.
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot("tick");  // 0.25 s, from the WAV header
    // 0.2 s is before the end at 0.25 s and 0.3 s is after it. One-shots count for isPlaying as
    // well.
    Frames(2);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // 5 s is ten times the clip's length, so only the loop keeps it playing until Stop.
    Frames(50);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
    LogCapture::Clear();
    source->Play();
    EXPECT_GE(LogCapture::Find("Door: Play with no clip"), 0);

    source->clip = "beep";
    source->loop = true;
    source->Play();
    source->gameObject().SetActive(false);  // going inactive silences it
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_GE(LogCapture::Find("Door: Play on a disabled audio source is ignored"), 0);
    // Only the Play that was accepted is in the log; the one without a clip and the one while
    // inactive left no entry.
    EXPECT_EQ(AudioLog::Plays().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsEnabled) {
    source->clip = "beep";
    // Set after the component was added, so nothing has played yet. Enabling the component and
    // activating its object then give one play each.
    source->playOnAwake = true;
    source->SetEnabled(false);
    source->SetEnabled(true);
    source->gameObject().SetActive(false);
    source->gameObject().SetActive(true);
    EXPECT_EQ(AudioLog::Count("beep"), 2);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SceneFilesNameClipsThatMustExist) {
    fs::path scene = root / "room.yaml";
    std::ofstream(scene) << "objects:\n"
                            "  - name: Radio\n"
                            "    components:\n"
                            "      - AudioSource: {clip: beep, volume: 0.5, loop: true}\n"
                            "  - name: Door\n"
                            "    components:\n"
                            "      - AudioSource: {clip: creek}\n";
    try {
        SceneLoader().Load(scene.string(), "room");
        FAIL() << "a missing clip must not load";
    } catch (const DataError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("room.yaml:7:"), std::string::npos) << msg;
        EXPECT_NE(msg.find("no sound clip \"creek\""), std::string::npos) << msg;
    }

    std::ofstream(scene) << "objects:\n"
                            "  - name: Radio\n"
                            "    components:\n"
                            "      - AudioSource: {clip: beep, volume: 0.5, loop: true, playOnAwake: true}\n"
                            "      - AudioSource: {clip: sounds/tick.wav, spatial: false}\n";
    // The looping source with playOnAwake starts as its scene becomes active, with no frame run in
    // between.
    engine.SetActiveScene(SceneLoader().Load(scene.string(), "room"));
    SceneObject* radio = engine.Find("Radio");
    ASSERT_NE(radio, nullptr);
    std::vector<AudioSource*> sources;
    radio->GetComponents(sources);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.5f);
    EXPECT_TRUE(sources[0]->isPlaying());
    // A clip may be named by its path with extension as well as by its bare name, and the name is
    // kept as written.
    EXPECT_EQ(sources[1]->clip.name, "sounds/tick.wav");
    EXPECT_FALSE(sources[1]->spatial);
}

}  // namespace
