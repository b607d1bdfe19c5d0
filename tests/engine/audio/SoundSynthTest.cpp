/*
 * Renders sound recipes from YAML text and measures the samples, since exact waveforms would be
 * awkward to write down. Make parses and renders a recipe, Crossings stands in for pitch and
 * Energy for loudness. Sample positions assume 48000 samples a second, so 4800 is 0.1 s. The last
 * test does the same for the recipes in the real content folder, going through ClipLibrary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/TextResources.h"
#include "engine/core/Value.h"

using namespace engine;

namespace {

// The name given to the parser is what error messages start with. A bad recipe throws DataError.
std::shared_ptr<ClipData> Make(const std::string& yaml) {
    return SoundSynth::Render(ParseYamlText(yaml, "test.yaml"), "test");
}

// Counts changes of sign, with zero taken as positive. A plain wave has two per cycle, so 440 Hz
// over 0.5 s gives about 440.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// Mean of the squared samples. The range must not be empty, as its length is the divisor.
double Energy(const std::vector<float>& s, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
    return e / double(to - from);
}

TEST(SoundSynthTest, OscillatorsSweepsEnvelopesAndRepeatsLandWhereTheRecipeSays) {
    auto tone = Make("length: 0.5\nvoices: [{wave: sine, freq: 440, gain: 0.5}]");
    ASSERT_EQ(tone->samples.size(), 24000u);
    EXPECT_NEAR(Crossings(tone->samples, 0, 24000), 440, 3);
    float peak = 0;
    for (float s : tone->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.5f, 0.01f);

    auto sweep = Make("length: 1\nvoices: [{wave: saw, freq: [200, 800]}]");
    EXPECT_LT(Crossings(sweep->samples, 0, 4800), Crossings(sweep->samples, 43200, 48000)) << "rises";

    // attack 0.1 s: silent at the start, full by then; release brings it back to nothing.
    auto env = Make(
        "length: 1\nvoices: [{wave: square, freq: 100, envelope: {attack: 0.1, decay: 0.1, sustain: 0.5, "
        "release: 0.2}}]");
    EXPECT_LT(std::fabs(env->samples[10]), 0.01f);
    // The range starts at 0.5 s, well after attack and decay end at 0.2 s. A square wave held at
    // 0.5 has 0.5 * 0.5 = 0.25 at every sample.
    EXPECT_NEAR(Energy(env->samples, 24000, 28000), 0.25, 0.02)
        << "sustain 0.5 gives a quarter of the energy";
    EXPECT_LT(Energy(env->samples, 47800, 48000), 0.001);

    auto knocks = Make("length: 0.5\nvoices: [{wave: noise, length: 0.02, repeat: {count: 3, every: 0.1}}]");
    for (double at : {0.0, 0.1, 0.2})
        EXPECT_GT(Energy(knocks->samples, size_t(at * 48000), size_t((at + 0.02) * 48000)), 0.05) << at;
    // The third knock starts at 0.2 s and ends at 0.22 s, so from 0.35 s on the samples must be
    // exactly zero.
    EXPECT_EQ(Energy(knocks->samples, size_t(0.35 * 48000), 24000), 0.0) << "nothing after the last knock";
}

TEST(SoundSynthTest, FiltersShapeNoiseAndTheSameRecipeGivesTheSameSamples) {
    const char* raw = "length: 0.5\nvoices: [{wave: noise, seed: 3}]";
    auto white = Make(raw);
    // The seed matches the unfiltered noise, so a difference in crossings comes from the filter
    // alone.
    auto low = Make("length: 0.5\nvoices: [{wave: noise, seed: 3, filter: {type: lowpass, freq: 300}}]");
    auto high = Make("length: 0.5\nvoices: [{wave: noise, seed: 3, filter: {type: highpass, freq: 6000}}]");
    EXPECT_LT(Crossings(low->samples, 0, 24000), Crossings(white->samples, 0, 24000) / 4);
    EXPECT_GT(Crossings(high->samples, 0, 24000), Crossings(low->samples, 0, 24000) * 4);
    EXPECT_EQ(Make(raw)->samples, white->samples);
}

TEST(SoundSynthTest, BadRecipesNameTheirPlace) {
    // Columns count from 1 and point at the offending value, even for an unknown key: in the echo
    // case the key starts at 23 and its value at 29. The last case has two voices with no length
    // of their own, so each repeat counts the full 60 s: 2 * 64 * 60 = 7680.
    struct Case {
        const char* yaml;
        const char* what;
    } cases[] = {
        {"voices: [{wave: sine}]", "test.yaml:1:1: a sound recipe needs length"},
        {"length: 1\nvoices: [{wave: kazoo}]", "test.yaml:2:17: wave is sine"},
        {"length: 1\nvoices: [{wave: sine, freq: 99999}]", "test.yaml:2:29: freq must be from 1 to 20000"},
        {"length: 1\nvoices: [{wave: sine, filter: {freq: 100}}]", "filter needs a type"},
        {"length: 1\nvoices: [{wave: sine, echo: 3}]", "test.yaml:2:29: unknown voice key \"echo\""},
        {"length: 1\nvolume: 2\nvoices: [{wave: sine}]", "test.yaml:2:9: unknown sound key"},
        {"length: 60\nvoices:\n  - {wave: sine, repeat: {count: 64, every: 0.5}}\n"
         "  - {wave: sine, repeat: {count: 64, every: 0.5}}",
         "test.yaml:1:1: the voices and their repeats make 7680 s of sound to work out, more than 600"},
    };
    for (const Case& c : cases) {
        try {
            Make(c.yaml);
            // Unlike FAIL, this lets the remaining cases run.
            ADD_FAILURE() << c.yaml;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

// Every sound the game's scenes name is made from a recipe of ours, and every recipe works.
TEST(SoundSynthTest, EveryRecipeInTheContentFolderRenders) {
    int recipes = 0;
    for (const auto& f : std::filesystem::directory_iterator(TextResources::ContentRoot() / "sounds")) {
        if (f.path().extension() != ".yaml") continue;
        std::string name = f.path().stem().string();
        EXPECT_EQ(ClipLibrary::Get().Check(name), "") << name;
        auto clip = ClipLibrary::Get().Find(name);
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(Energy(clip->samples, 0, clip->samples.size()), 1e-5) << name << " is silent";
        ++recipes;
    }
    // Without a minimum, an empty or wrong folder would pass with nothing checked.
    EXPECT_GE(recipes, 20);
}

}  // namespace
