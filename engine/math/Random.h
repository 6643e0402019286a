#pragma once
#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

// The game's one source of randomness. Its own integer-to-range mapping (not the standard
// distributions, whose output differs between library versions) keeps a seeded run reproducible
// everywhere. Random::Shared() is the process-wide instance that --seed sets.
class Random {
public:
    explicit Random(uint64_t seed = 0x5EEDu);
    static Random& Shared();

    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max] (either order).
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value();
    bool Chance(float probability);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

private:
    uint64_t _state[4];
};

} // namespace engine
