#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {

// SplitMix64 spreads a small or patterned seed over the whole xoshiro state, so seeds 1 and 2
// give unrelated sequences and no seed can leave the state all zero.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr float kTwoPi = 6.28318530717958647692f;

} // namespace

Random::Random(uint64_t seed) {
    Seed(seed);
}

Random& Random::Shared() {
    static Random instance;
    return instance;
}

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (uint64_t& word : _state)
        word = SplitMix64(x);
}

// xoshiro256**: fast, tiny state, and its output is fixed by the algorithm rather than by a library.
uint64_t Random::NextU64() {
    const uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejecting the top sliver of the 64-bit range keeps every value equally likely; a plain modulo
    // would favour the low end of spans that do not divide 2^64.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    uint64_t r = NextU64();
    while (r > limit)
        r = NextU64();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding in the multiply can land a hair outside [min, max] for wide ranges.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

float Random::Value() {
    // 24 bits are exactly what a float mantissa holds, so every step is representable and both 0 and 1 occur.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1u);
}

bool Random::Chance(float probability) {
    if (probability <= 0.f)
        return false;
    if (probability >= 1.f)
        return true;
    // Half-open [0, 1) here, so Chance(p) is true with probability p exactly.
    return static_cast<float>(NextU64() >> 40) * (1.f / static_cast<float>(1u << 24)) < probability;
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f)
            return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f)
            return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float lengthSquared = glm::dot(p, p);
        // Points near the centre would amplify rounding when normalised.
        if (lengthSquared > 1e-4f)
            return p / std::sqrt(lengthSquared);
    }
}

Quat Random::Rotation() {
    // Shoemake's method: uniform over all orientations, unlike random Euler angles.
    const float u1 = Value();
    const float u2 = Value() * kTwoPi;
    const float u3 = Value() * kTwoPi;
    const float a = std::sqrt(1.f - u1);
    const float b = std::sqrt(u1);
    return glm::normalize(Quat(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

} // namespace engine
