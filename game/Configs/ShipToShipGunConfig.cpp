/*
 * Draws a ship gun's random delays, angles and counts from its configured bounds, x to y, through
 * the shared generator.
 */
#include "Configs/ShipToShipGunConfig.h"

#include "engine/math/Random.h"

#include <cmath>

namespace Configs {

namespace {

float Draw(engine::Vec2 bounds) {
    return engine::Random::Shared().Range(bounds.x, bounds.y);
}

// Banker's rounding, so a draw of 2.5 gives 2 and 3.5 gives 4.
int RoundHalfToEven(float value) {
    // std::nearbyint follows the current rounding mode; half-to-even is the default one.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

float ShipToShipGunConfig::RandomShootingDelay() const {
    return Draw(shootingDelayBounds);
}

float ShipToShipGunConfig::RandomShootingAngle() const {
    return Draw(shootingAngleBounds);
}

int ShipToShipGunConfig::RandomBurstsAmount() const {
    // With bounds of 1 and 3, draws below 1.5 give 1, but 1.5 to 2.5 gives 2.
    return RoundHalfToEven(Draw(shootingBurstsAmountBounds));
}

int ShipToShipGunConfig::RandomBurstRoundsAmount() const {
    return RoundHalfToEven(Draw(shootingBurstRoundsBounds));
}

} // namespace Configs
