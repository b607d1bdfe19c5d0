/*
 * Turns a recipe map into a square RGBA image. Read checks the map and fills a Params, throwing
 * DataError at the first bad entry; Check stops there and returns the message, while Generate goes
 * on to call one shading function for each texel. The shading functions are built from Noise and
 * Fbm, which hash lattice points with the seed and keep no state, so the same recipe gives the
 * same picture.
 */
#include "engine/render/TextureRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/core.h>

#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace engine::TextureRecipes {

namespace {

struct Params {
    std::string recipe;
    int size = 256;
    uint32_t seed = 1;
    Vec3 color{0.5f};
    Vec3 color2{0.2f};
    float scale = 8.0f;
    int count = 4;
    float grout = 0.04f;
};

// A name added here also needs a branch in Generate, which paints whatever it does not recognise
// with NoiseMix.
const char* const RECIPES[] = {"wood", "plaster", "tiles", "rust", "noise"};

void Defaults(Params& p) {
    if (p.recipe == "wood") p.color = {0.52f, 0.36f, 0.22f}, p.color2 = {0.30f, 0.19f, 0.11f}, p.count = 4;
    if (p.recipe == "plaster") p.color = {0.78f, 0.76f, 0.70f}, p.color2 = {0.62f, 0.60f, 0.55f};
    if (p.recipe == "tiles") p.color = {0.80f, 0.82f, 0.80f}, p.color2 = {0.35f, 0.34f, 0.32f}, p.count = 4;
    if (p.recipe == "rust") p.color = {0.42f, 0.43f, 0.45f}, p.color2 = {0.45f, 0.22f, 0.09f}, p.scale = 6;
}

Params Read(const Value& v) {
    if (!v.isMap()) throw DataError(v, "a texture is a .png path or a recipe map {recipe: wood, ...}");
    const Value* r = v.Get("recipe");
    if (!r || !r->isString())
        throw DataError(v, "texture recipe needs recipe: wood, plaster, tiles, rust or noise");
    Params p;
    p.recipe = r->asString();
    if (std::find(std::begin(RECIPES), std::end(RECIPES), p.recipe) == std::end(RECIPES))
        throw DataError(*r,
                        "unknown texture recipe \"" + p.recipe + "\" (wood, plaster, tiles, rust, noise)");
    // Defaults go in before the other keys are read, so a value in the map wins wherever it
    // stands.
    Defaults(p);
    auto color = [](const Value& c) {
        std::string err = detail::CheckNumbers<3>(c);
        if (!err.empty()) throw DataError(c, err);
        return Vec3(c[0].asNumber(), c[1].asNumber(), c[2].asNumber());
    };
    auto number = [](const Value& n) {
        if (!n.isNumber()) throw DataError(n, std::string("expected a number, found ") + n.kindName());
        return n.asNumber();
    };
    // Checked before the cast: a number past the type's range would be undefined as an int.
    auto whole = [&](const Value& n, double lo, double hi, const std::string& what) {
        const double d = number(n);
        // Written as a negated range test so that a NaN, which fails both comparisons, is rejected
        // too.
        if (!(d >= lo && d <= hi)) throw DataError(n, fmt::format("{} must be from {} to {}", what, lo, hi));
        return d;
    };
    for (const auto& [key, f] : v.entries()) {
        if (key == "recipe") continue;
        if (key == "size") {
            p.size = static_cast<int>(whole(f, 16, 1024, "size"));
            // A power of two shares no bit with the number below it: 256 & 255 is 0, but 96 & 95
            // is 64.
            if (p.size & (p.size - 1)) throw DataError(f, "size must be a power of two from 16 to 1024");
        } else if (key == "seed") {
            p.seed = static_cast<uint32_t>(whole(f, 0, 4294967295.0, "seed"));
        } else if (key == "color") {
            p.color = color(f);
        } else if (key == "color2") {
            p.color2 = color(f);
        } else if (key == "scale") {
            p.scale = static_cast<float>(number(f));
            // A scale below 1 would truncate to a period of 0, which flattens the noise to a
            // single value.
            if (p.scale < 1 || p.scale > 64) throw DataError(f, "scale must be from 1 to 64");
        } else if (key == "count" || key == "planks") {
            p.count = static_cast<int>(whole(f, 1, 64, key));
        } else if (key == "grout") {
            p.grout = static_cast<float>(number(f));
            if (p.grout < 0 || p.grout > 0.4f) throw DataError(f, "grout must be from 0 to 0.4");
        } else {
            throw DataError(f, "unknown recipe key \"" + key +
                                   "\" (size, seed, color, color2, scale, count, planks, grout)");
        }
    }
    return p;
}

// Unsigned arithmetic, so overflow wraps by definition and negative coordinates are fine. The
// shifts fold high bits into the low ones, which are those Rand keeps.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends included.
float Rand(int x, int y, uint32_t seed) {
    return float(Hash(x, y, seed) & 0xffffff) / float(0xffffff);
}

// Needs a positive period. Negative indices wrap upwards: -1 gives 7 for a period of 8 through the
// mask, and 5 for a period of 6 through the remainder.
int Wrap(int i, int period) {
    if ((period & (period - 1)) == 0) return i & (period - 1);  // the lattices' usual periods
    const int r = i % period;
    return r < 0 ? r + period : r;
}

// Value noise on a lattice of `period` cells across the texture, so it tiles.
float Noise(float u, float v, int period, uint32_t seed) {
    float x = u * period, y = v * period;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Smoothstep has zero slope at both ends, so neighbouring cells join without a crease; 0.25
    // becomes about 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // The cell's corners, wrapped once each: the noise runs a million times for a texture.
    const int xa = Wrap(x0, period), ya = Wrap(y0, period);
    // The last cell blends towards corner 0, which is what makes the right edge meet the left.
    const int xb = xa + 1 == period ? 0 : xa + 1, yb = ya + 1 == period ? 0 : ya + 1;
    float a = Rand(xa, ya, seed), b = Rand(xb, ya, seed);
    float c = Rand(xa, yb, seed), d = Rand(xb, yb, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Each octave doubles the lattice and halves the weight. Four weights add up to 0.9375, and
// dividing by that brings the sum back to the range 0 to 1.
float Fbm(float u, float v, int period, uint32_t seed, int octaves = 4) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += Noise(u, v, period << o, seed + o * 101) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * math::Clamp01(t);
}

Vec3 Wood(const Params& p, float u, float v) {
    // Planks run along u; each has its own shade, grain offset and ring centre.
    int plank = std::min(p.count - 1, static_cast<int>(v * p.count));
    float inPlank = v * p.count - plank;
    float shade = Rand(plank, 7, p.seed) * 0.25f;
    float along = u + Rand(plank, 3, p.seed);
    float grain = Fbm(along, inPlank / p.count + plank * 0.37f, 4, p.seed + plank) * 6.0f;
    // Without grain this is six even rings across a plank; the grain, from 0 to 6, shifts them by
    // up to twelve turns and so bends them.
    float rings = 0.5f + 0.5f * std::sin((inPlank * 3.0f + grain) * 2.0f * math::PI * 2.0f);
    float streak = Noise(along, v * 8.0f, 32, p.seed + 17);
    // The weights can add up to 1.05, which Mix clamps.
    Vec3 c = Mix(p.color, p.color2, rings * 0.55f + streak * 0.25f + shade);
    // Distance to the nearer plank edge in texels. With size 256 and 4 planks the outermost row is
    // 0.5 away and is darkened to 0.725; the next, at 1.5, is untouched.
    float seam = std::min(inPlank, 1.0f - inPlank) * p.size / p.count;
    if (seam < 1.0f) c *= 0.45f + 0.55f * seam;
    return c;
}

Vec3 Plaster(const Params& p, float u, float v) {
    int period = static_cast<int>(p.scale);
    float blotch = Fbm(u, v, period, p.seed, 5);
    // Blotches up to 0.35 stay pure color, and 0.5 mixes in 0.24 of color2.
    Vec3 c = Mix(p.color, p.color2, (blotch - 0.35f) * 1.6f);
    // Cracks: thin ridges of a second noise.
    float ridge = std::fabs(Fbm(u, v, period / 2 + 1, p.seed + 9, 4) - 0.5f);
    // Darkest, at 0.6, where the noise crosses 0.5, and back to 1 at the crack's edge, so there is
    // no visible step.
    if (ridge < 0.012f) c *= 0.6f + 0.4f * (ridge / 0.012f);
    c *= 0.94f + 0.06f * Rand(static_cast<int>(u * p.size), static_cast<int>(v * p.size), p.seed + 5);
    return c;
}

Vec3 Tiles(const Params& p, float u, float v) {
    float x = u * p.count, y = v * p.count;
    int tx = static_cast<int>(x), ty = static_cast<int>(y);
    float fx = x - tx, fy = y - ty;
    // Each tile carries half the grout on each side. At 0.04, with 64-texel tiles, that is 1.28
    // texels, which catches one texel centre per side, so the line between two tiles is two texels
    // wide.
    float g = p.grout * 0.5f;
    if (fx < g || fx > 1 - g || fy < g || fy > 1 - g)
        return p.color2 * (0.9f + 0.1f * Noise(u, v, 64, p.seed));
    Vec3 c = p.color * (0.88f + 0.12f * Rand(Wrap(tx, p.count), Wrap(ty, p.count), p.seed));
    float dirt = Fbm(u, v, 8, p.seed + 3);
    // Dirt shows only above 0.55 and mixes in at most 0.36 of color2.
    return Mix(c, p.color2, (dirt - 0.55f) * 0.8f);
}

Vec3 Rust(const Params& p, float u, float v) {
    int period = static_cast<int>(p.scale);
    float patches = Fbm(u, v, period, p.seed, 5);
    float pits = Noise(u, v, period * 16, p.seed + 11);
    // Scaling v down stretches this noise into streaks along v.
    Vec3 metal = p.color * (0.85f + 0.15f * Noise(u, v * 0.1f, period * 8, p.seed + 2));
    // Patches decide where rust lies: with pits at 0.5, a value of 0.45 is bare metal and 0.65
    // full rust. Pits move the result by up to 0.3 either way, which roughens the border.
    float t = math::Clamp01((patches - 0.45f) * 5.0f + (pits - 0.5f) * 0.6f);
    return Mix(metal, p.color2 * (0.7f + 0.5f * pits), t);
}

Vec3 NoiseMix(const Params& p, float u, float v) {
    return Mix(p.color, p.color2, Fbm(u, v, static_cast<int>(p.scale), p.seed, 5));
}

}  // namespace

// Empty when the recipe is valid. Only DataError is turned into a message; other exceptions pass
// through.
std::string Check(const Value& recipe) {
    try {
        Read(recipe);
        return {};
    } catch (const DataError& e) {
        return e.what();
    }
}

ImagePtr Generate(const Value& recipe) {
    Params p = Read(recipe);
    auto image = std::make_shared<Image>();
    image->width = image->height = p.size;
    image->name = "recipe " + p.recipe;
    image->rgba.resize(static_cast<size_t>(p.size) * p.size * 4);
    Vec3 (*shade)(const Params&, float, float) = p.recipe == "wood"      ? Wood
                                                 : p.recipe == "plaster" ? Plaster
                                                 : p.recipe == "tiles"   ? Tiles
                                                 : p.recipe == "rust"    ? Rust
                                                                         : NoiseMix;
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x) {
            // Sampling at texel centres keeps u and v below 1, so Tiles never computes an index
            // past its last tile. The clamp keeps the byte casts in range, since Rust can scale
            // color2 by up to 1.2.
            Vec3 c = glm::clamp(shade(p, (x + 0.5f) / p.size, (y + 0.5f) / p.size), Vec3(0), Vec3(1));
            uint8_t* px = &image->rgba[(static_cast<size_t>(y) * p.size + x) * 4];
            px[0] = static_cast<uint8_t>(std::lround(c.r * 255));
            px[1] = static_cast<uint8_t>(std::lround(c.g * 255));
            px[2] = static_cast<uint8_t>(std::lround(c.b * 255));
            px[3] = 255;
        }
    return image;
}

}  // namespace engine::TextureRecipes
