#pragma once
#include "engine/math/Math.h"

#include <string>

namespace Configs {

// Ship-to-ship turrets: ballistic salvos at the other side's mandatory targets.
struct ShipToShipGunConfig {
    std::string id;
    // Seconds between salvos.
    engine::Vec2 shootingDelayBounds{0.f};
    // Launch elevation, degrees.
    engine::Vec2 shootingAngleBounds{0.f};
    engine::Vec2 shootingBurstRoundsBounds{0.f};
    engine::Vec2 shootingBurstsAmountBounds{0.f};
    // Scatter radius range, metres.
    engine::Vec2 targetPositionDeviationBounds{0.f};
    // Seconds the turret takes to turn onto the target.
    float facingTargetDuration = 0.f;
    float burstsPerSecond = 0.f;
    float roundsInBurstPerSecond = 0.f;
    // Templates of the round (a ShipToShipRound) and of the muzzle flash.
    std::string roundPrefab;
    std::string muzzleFlashPrefab;
    // Seconds a round that touched nothing destroyable lives before it is removed.
    float roundLifetime = 0.f;

    // Each read draws afresh.
    float RandomShootingDelay() const;
    float RandomShootingAngle() const;
    // Rounded to the nearest integer, halves to the even neighbour.
    int RandomBurstsAmount() const;
    int RandomBurstRoundsAmount() const;
};

template <class V> void Visit(V& v, ShipToShipGunConfig& r) {
    v("id", r.id);
    v("shootingDelayBounds", r.shootingDelayBounds);
    v("shootingAngleBounds", r.shootingAngleBounds);
    v("shootingBurstRoundsBounds", r.shootingBurstRoundsBounds);
    v("shootingBurstsAmountBounds", r.shootingBurstsAmountBounds);
    v("targetPositionDeviationBounds", r.targetPositionDeviationBounds);
    v("facingTargetDuration", r.facingTargetDuration);
    v("burstsPerSecond", r.burstsPerSecond);
    v("roundsInBurstPerSecond", r.roundsInBurstPerSecond);
    v("roundPrefab", r.roundPrefab);
    v("muzzleFlashPrefab", r.muzzleFlashPrefab);
    v("roundLifetime", r.roundLifetime);
}

inline std::string AssetId(const ShipToShipGunConfig& config) {
    return config.id;
}

} // namespace Configs
