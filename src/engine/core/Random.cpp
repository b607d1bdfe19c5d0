/*
 * Turns raw 32-bit words from two Mersenne Twister generators into integers, floats, points and
 * GUID texts. Numbers and points all pass through Below on the game generator, which Seed
 * restarts, while GUIDs take their words straight from the second one. Both generators are seeded
 * from the OS when first used.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace engine {
namespace {

std::mt19937 SeededFromOs() {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    return std::mt19937(seq);
}

std::mt19937& Game() {
    static std::mt19937 generator = SeededFromOs();
    return generator;
}

std::mt19937& Guids() {
    static std::mt19937 generator = SeededFromOs();
    return generator;
}

// Unbiased integer in [0, bound), bound in [1, 2^32] (Lemire's multiply-and-reject).
uint32_t Below(std::mt19937& g, uint64_t bound) {
    // A bound of 2^32 would become 0 in the cast below, and the result would then be 0 on every
    // call.
    if (bound == (uint64_t{1} << 32)) return static_cast<uint32_t>(g());
    const auto n = static_cast<uint32_t>(bound);
    uint64_t m = uint64_t{static_cast<uint32_t>(g())} * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        // This is 2^32 mod n, the number of low values to reject so that each result has equally
        // many source words. For n = 3 it is 1, so only the word 0 is redrawn and the other 2^32 -
        // 1 words split evenly in three. The division is skipped when low >= n, since the
        // threshold is below n.
        const uint32_t threshold = static_cast<uint32_t>(-n) % n;
        while (low < threshold) {
            m = uint64_t{static_cast<uint32_t>(g())} * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

// 2^24 + 1 evenly spaced steps from 0 to 1: every step is an exact float and 1 itself is reachable.
constexpr uint64_t UNIT_STEPS = uint64_t{1} << 24;

double Unit() {
    return static_cast<double>(Below(Game(), UNIT_STEPS + 1)) / static_cast<double>(UNIT_STEPS);
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Game().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        throw std::invalid_argument("Random.Range: empty range [" + std::to_string(min) + ", " +
                                    std::to_string(maxExclusive) + ")");
    // Widening before the subtraction matters: from -2147483648 to 2147483647 the span is
    // 4294967295, which an int cannot hold.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(Game(), span));
}

float Random::Range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max) || min > max)
        throw std::invalid_argument("Random.Range: bad range [" + std::to_string(min) + ", " +
                                    std::to_string(max) + "]");
    // In double the span cannot overflow; the clamp keeps rounding from stepping past either end.
    const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * Unit();
    return std::clamp(static_cast<float>(v), min, max);
}

float Random::Value() {
    return static_cast<float>(Unit());
}

Vec3 Random::InsideUnitSphere() {
    // Rejection from the cube keeps the density uniform; about half of the draws are kept.
    for (;;) {
        const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

std::string Random::NewGuid() {
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t word = Guids()();
        for (int b = 0; b < 4; ++b) bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    // The masks keep the remaining bits random: 0xab in byte 6 becomes 0x4b, and 0xff in byte 8
    // becomes 0xbf.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0f];
    }
    return text;
}

}  // namespace engine
