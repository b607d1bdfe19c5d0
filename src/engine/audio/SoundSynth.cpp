/*
 * Turns a recipe into samples. Render checks the whole recipe first, reading each voice with
 * ReadVoice, then bounds the total work, and only then allocates the clip. RenderVoice adds one
 * repeat of one voice into the shared buffer: oscillator, then filter, then envelope and tremolo.
 * Bad input throws a DataError at the value concerned, so no half-made clip is returned.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/core.h>

#include "engine/core/Limits.h"

namespace engine::SoundSynth {

namespace {

constexpr double TAU = 6.283185307179586;
enum class Wave { Sine, Square, Saw, Triangle, Noise, Rumble };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

// One voice as read from the recipe, with times in seconds. A negative length means up to the end
// of the clip. The 2 ms default attack and release keep a plain voice from clicking at its edges.
// With `every` left at 0, repeats all begin together.
struct Voice {
    Wave wave = Wave::Sine;
    double f0 = 440, f1 = 440;
    double gain = 1;
    double start = 0, length = -1;
    double attack = 0.002, decay = 0, sustain = 1, release = 0.002;
    double vibratoRate = 0, vibratoDepth = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    FilterType filter = FilterType::None;
    double filterF0 = 1000, filterF1 = 1000, q = 0.707;
    int repeats = 1;
    double every = 0, falloff = 1;
    uint32_t seed = 1;
};

// Both bounds are allowed values.
double Number(const Value& v, const char* what, double lo, double hi) {
    if (!v.isNumber()) throw DataError(v, std::string(what) + ": expected a number, found " + v.kindName());
    double d = v.asNumber();
    if (d < lo || d > hi) throw DataError(v, fmt::format("{} must be from {} to {}", what, lo, hi));
    return d;
}

// A number, or [start, end].
void Range(const Value& v, const char* what, double lo, double hi, double& a, double& b) {
    if (v.isList()) {
        if (v.size() != 2) throw DataError(v, std::string(what) + ": a number or [start, end]");
        a = Number(v[0], what, lo, hi);
        b = Number(v[1], what, lo, hi);
    } else {
        a = b = Number(v, what, lo, hi);
    }
}

// Calls `each` for the entries one by one and leaves it to throw on a key it does not know.
template <typename F>
void Keys(const Value& map, const char* what, F&& each) {
    if (!map.isMap()) throw DataError(map, std::string(what) + ": expected a map");
    for (const auto& entry : map.entries()) each(entry.first, entry.second);
}

Voice ReadVoice(const Value& v) {
    Voice voice;
    Keys(v, "voice", [&](const std::string& key, const Value& f) {
        if (key == "wave") {
            static const std::pair<const char*, Wave> waves[] = {
                {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
                {"triangle", Wave::Triangle}, {"noise", Wave::Noise},   {"rumble", Wave::Rumble}};
            auto it = std::find_if(std::begin(waves), std::end(waves),
                                   [&](const auto& w) { return f.isString() && f.asString() == w.first; });
            if (it == std::end(waves))
                throw DataError(f, "wave is sine, square, saw, triangle, noise or rumble");
            voice.wave = it->second;
        } else if (key == "freq") {
            Range(f, "freq", 1, 20000, voice.f0, voice.f1);
        } else if (key == "gain") {
            voice.gain = Number(f, "gain", 0, 4);
        } else if (key == "start") {
            voice.start = Number(f, "start", 0, 60);
        } else if (key == "length") {
            // The lower bound keeps a given length positive, apart from the -1 that stands for
            // none given.
            voice.length = Number(f, "length", 0.001, 60);
        } else if (key == "seed") {
            voice.seed = static_cast<uint32_t>(Number(f, "seed", 0, 1e9));
        } else if (key == "envelope") {
            // Writing an envelope drops the defaults: naming only decay leaves attack and release
            // at 0, not 2 ms.
            voice.attack = voice.decay = voice.release = 0;
            voice.sustain = 1;
            Keys(f, "envelope", [&](const std::string& k, const Value& e) {
                if (k == "attack")
                    voice.attack = Number(e, "attack", 0, 60);
                else if (k == "decay")
                    voice.decay = Number(e, "decay", 0, 60);
                else if (k == "sustain")
                    voice.sustain = Number(e, "sustain", 0, 1);
                else if (k == "release")
                    voice.release = Number(e, "release", 0, 60);
                else
                    throw DataError(e, "envelope takes attack, decay, sustain, release");
            });
        } else if (key == "vibrato" || key == "tremolo") {
            // References let one block fill either pair of fields; the inner callback writes
            // through them.
            double& rate = key == "vibrato" ? voice.vibratoRate : voice.tremoloRate;
            double& depth = key == "vibrato" ? voice.vibratoDepth : voice.tremoloDepth;
            Keys(f, key.c_str(), [&](const std::string& k, const Value& e) {
                if (k == "rate")
                    rate = Number(e, "rate", 0, 200);
                else if (k == "depth")
                    depth = Number(e, "depth", 0, 1);
                else
                    throw DataError(e, key + " takes rate and depth");
            });
        } else if (key == "filter") {
            Keys(f, "filter", [&](const std::string& k, const Value& e) {
                if (k == "type") {
                    if (e.isString() && e.asString() == "lowpass")
                        voice.filter = FilterType::Lowpass;
                    else if (e.isString() && e.asString() == "highpass")
                        voice.filter = FilterType::Highpass;
                    else if (e.isString() && e.asString() == "bandpass")
                        voice.filter = FilterType::Bandpass;
                    else
                        throw DataError(e, "filter type is lowpass, highpass or bandpass");
                } else if (k == "freq") {
                    Range(e, "filter freq", 10, 20000, voice.filterF0, voice.filterF1);
                } else if (k == "q") {
                    voice.q = Number(e, "q", 0.1, 30);
                } else {
                    throw DataError(e, "filter takes type, freq and q");
                }
            });
            // Checked after the whole map is read, since type may come after freq or q.
            if (voice.filter == FilterType::None) throw DataError(f, "filter needs a type");
        } else if (key == "repeat") {
            Keys(f, "repeat", [&](const std::string& k, const Value& e) {
                if (k == "count")
                    voice.repeats = static_cast<int>(Number(e, "count", 1, 64));
                else if (k == "every")
                    voice.every = Number(e, "every", 0.001, 10);
                else if (k == "falloff")
                    voice.falloff = Number(e, "falloff", 0, 1);
                else
                    throw DataError(e, "repeat takes count, every and falloff");
            });
        } else {
            throw DataError(
                f,
                "unknown voice key \"" + key +
                    "\" (wave, freq, gain, start, length, envelope, vibrato, tremolo, filter, repeat, seed)");
        }
    });
    return voice;
}

// A second-order filter: five coefficients, plus the last two inputs and outputs that Run carries
// from sample to sample.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Replaces the coefficients and leaves the history alone, so a sweep can call it in mid-sound
    // without restarting the filter.
    void Set(FilterType type, double freq, double q) {
        // The frequency is held to 0.45 of the sample rate, 21600 Hz, below the 24000 Hz limit
        // where the formulas break down.
        double w = TAU * std::min(freq, ClipData::RATE * 0.45) / ClipData::RATE, cw = std::cos(w),
               alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        switch (type) {
            case FilterType::Lowpass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case FilterType::Highpass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            default:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        a1 = -2 * cw;
        a2 = 1 - alpha;
        // Dividing by a0 here saves Run a division on every sample. a0 itself is left out, as it
        // would become 1.
        b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    }
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // Older values move first; setting x1 before x2 would lose the previous input.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Loudness at `t` seconds into a voice lasting `len`. With attack 0.1, decay 0.1, sustain 0.5,
// release 0.2 and len 1, t = 0.15 is halfway down the decay and gives 0.75; t = 0.9 has 0.1 s
// left, so 0.5 is halved to 0.25. Stages of length 0 are skipped by the comparisons, so nothing
// divides by zero.
double Envelope(const Voice& v, double t, double len) {
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    double level = v.sustain;
    if (t < v.decay) level = 1 - (1 - v.sustain) * (t / v.decay);
    // `t` has already lost the attack, so the attack is taken from len as well; the result is the
    // time to the voice's end.
    double left = len - v.attack - t;
    if (left < v.release) level *= std::max(0.0, left / v.release);
    return level;
}

void RenderVoice(const Voice& v, double start, double gain, double clipLength, std::vector<float>& out) {
    // The clip's end cuts the voice short: length 0.3 starting at 0.5 in a 0.6 s clip plays 0.1 s.
    // The envelope uses the shortened length, so the release still finishes at the cut. A repeat
    // starting past the end gives nothing.
    const double len = std::min(v.length > 0 ? v.length : clipLength - start, clipLength - start);
    if (len <= 0) return;
    const size_t first = static_cast<size_t>(start * ClipData::RATE);
    // Also limited by the room left in `out`, so rounding cannot lead to a write past its end.
    const size_t count =
        std::min(static_cast<size_t>(len * ClipData::RATE), out.size() - std::min(first, out.size()));
    double phase = 0, brown = 0;
    // Local to the call, so each repeat of a noise voice makes the same noise and a recipe renders
    // alike every time. The added 1 starts seed 0 at 1; an xorshift generator would never leave 0.
    uint32_t noise = v.seed * 2654435761u + 1;
    Biquad filter;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / ClipData::RATE, along = t / len;
        // Glides by equal ratios, as pitch is heard: from 200 to 800 Hz the midpoint is 400, not
        // 500. freq is at least 1 in a recipe, so the ratio is defined.
        double freq = v.f0 == v.f1 ? v.f0 : v.f0 * std::pow(v.f1 / v.f0, along);
        if (v.vibratoDepth > 0) freq *= 1 + v.vibratoDepth * std::sin(TAU * v.vibratoRate * t);
        // Adding up the phase keeps the wave unbroken while the frequency moves; computing it from
        // t and the current frequency would make it jump. It is kept within one cycle, from 0 up
        // to 1.
        phase += freq / ClipData::RATE;
        phase -= std::floor(phase);
        double s;
        switch (v.wave) {
            case Wave::Sine:
                s = std::sin(TAU * phase);
                break;
            case Wave::Square:
                s = phase < 0.5 ? 1 : -1;
                break;
            case Wave::Saw:
                s = 2 * phase - 1;
                break;
            case Wave::Triangle:
                // Starts at 1, reaches -1 at half a cycle and climbs back.
                s = 4 * std::fabs(phase - 0.5) - 1;
                break;
            default: {
                noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
                // Maps the 32-bit state onto -1 up to nearly 1.
                double white = double(noise) / 2147483648.0 - 1.0;
                if (v.wave == Wave::Noise) {
                    s = white;
                } else {
                    // A leaky running sum of the white noise favours low frequencies; the 0.998
                    // pulls it back towards zero so it cannot wander off. The sum is small, so it
                    // is scaled up afterwards.
                    brown = (brown + white * 0.02) * 0.998;
                    s = brown * 12;
                }
            }
        }
        if (v.filter != FilterType::None) {
            // New coefficients every 32 samples, 1500 times a second, spare the sine and cosine
            // work on the others. Sample 0 always sets them before the first Run.
            if (i % 32 == 0)
                filter.Set(v.filter,
                           v.filterF0 == v.filterF1 ? v.filterF0
                                                    : v.filterF0 * std::pow(v.filterF1 / v.filterF0, along),
                           v.q);
            s = filter.Run(s);
        }
        double amp = gain * v.gain * Envelope(v, t, len);
        // Tremolo only lowers the level: depth 0.5 swings between full and half.
        if (v.tremoloDepth > 0) amp *= 1 - v.tremoloDepth * (0.5 + 0.5 * std::sin(TAU * v.tremoloRate * t));
        out[first + i] += static_cast<float>(s * amp);
    }
}

}  // namespace

// Throws on the first fault found; the name is only stored in the clip.
std::shared_ptr<ClipData> Render(const Value& recipe, const std::string& name) {
    if (!recipe.isMap()) throw DataError(recipe, "a sound recipe is a map with length and voices");
    const Value* lengthValue = recipe.Get("length");
    // Read ahead of the other keys, so the recipe may list them in any order.
    if (!lengthValue) throw DataError(recipe, "a sound recipe needs length: SECONDS");
    const double length = Number(*lengthValue, "length", 0.001, 60);
    double gain = 1;
    std::vector<Voice> voices;
    for (const auto& entry : recipe.entries()) {
        const std::string& key = entry.first;
        const Value& v = entry.second;
        if (key == "length") continue;
        if (key == "gain") {
            gain = Number(v, "gain", 0, 4);
        } else if (key == "voices") {
            if (!v.isList() || v.size() == 0) throw DataError(v, "voices: a list of at least one voice");
            for (const Value& voice : v.list()) voices.push_back(ReadVoice(voice));
        } else {
            throw DataError(v, "unknown sound key \"" + key + "\" (length, gain, voices)");
        }
    }
    if (voices.empty()) throw DataError(recipe, "a sound recipe needs voices: [...]");
    // Each voice is worked out sample by sample: bound the seconds of voice all repeats make.
    double work = 0;
    // Ten repeats of a 0.5 s voice in a 2 s clip count as 5 s. Start times are ignored, so a voice
    // cut off by the clip's end counts for more than it costs.
    for (const Voice& v : voices) work += v.repeats * std::min(v.length > 0 ? v.length : length, length);
    if (work > limits::SOUND_WORK_SECONDS)
        throw DataError(
            recipe,
            fmt::format("the voices and their repeats make {:.0f} s of sound to work out, more than {:.0f}",
                        work, limits::SOUND_WORK_SECONDS));

    auto clip = std::make_shared<ClipData>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(length * ClipData::RATE), 0.0f);
    for (const Voice& v : voices) {
        double g = gain;
        // The gain shrinks with each repeat: a falloff of 0.5 gives 1, 0.5, 0.25 times the
        // recipe's gain.
        for (int r = 0; r < v.repeats; ++r, g *= v.falloff)
            RenderVoice(v, v.start + r * v.every, g, length, clip->samples);
    }
    // Voices are summed without scaling, so overlapping ones may pass full scale; cutting here,
    // after the last voice, lets opposite peaks cancel first.
    for (float& s : clip->samples) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

}  // namespace engine::SoundSynth
