#pragma once
#include "engine/math/Math.h"

#include <string>

namespace Configs {

// Anti-air turrets: how long they aim, how fast they fire and how far the aircraft must move to dodge.
struct AntiAirGunConfig {
    std::string id;
    // Metres: the aircraft is hit when it moved less than this beyond its own circling.
    float dealDamageDisThreshold = 0.f;
    // Seconds of aiming, and the fixed part of the cool-down.
    float deltaPositionDelay = 0.f;
    // Seconds: the random part of the cool-down.
    float shootingDelay = 0.f;
    // Flight speed of the visual rounds, metres per second.
    float roundSpeed = 0.f;
    int roundsPerSecond = 0;
    // Scatter radius range, metres.
    engine::Vec2 targetPositionDeviationBounds{0.f};
    // Rounds per burst.
    engine::Vec2 burstRoundBounds{0.f};
    // Templates of one visual round and of the muzzle flash.
    std::string roundPrefab;
    std::string muzzleFlashPrefab;
};

template <class V> void Visit(V& v, AntiAirGunConfig& r) {
    v("id", r.id);
    v("dealDamageDisThreshold", r.dealDamageDisThreshold);
    v("deltaPositionDelay", r.deltaPositionDelay);
    v("shootingDelay", r.shootingDelay);
    v("roundSpeed", r.roundSpeed);
    v("roundsPerSecond", r.roundsPerSecond);
    v("targetPositionDeviationBounds", r.targetPositionDeviationBounds);
    v("burstRoundBounds", r.burstRoundBounds);
    v("roundPrefab", r.roundPrefab);
    v("muzzleFlashPrefab", r.muzzleFlashPrefab);
}

inline std::string AssetId(const AntiAirGunConfig& config) {
    return config.id;
}

} // namespace Configs
