#pragma once
#include <string>

namespace Configs {

// How a ship class drives along its path: an engine that speeds up and slows down, a heading that
// follows the path, and the forward rays that stop it in front of obstacles.
struct ShipMovementConfig {
    std::string id;
    // Metres per second squared while moving.
    float acceleration = 0.f;
    // Metres per second squared while stopping.
    float deacceleration = 0.f;
    float maxSpeed = 0.f;
    // Per second: how fast the heading follows the path.
    float rotationSmoothness = 0.f;
    // Length of the obstacle rays, metres.
    float obstacleCheckerDistance = 0.f;
    // Obstacle checks per second.
    float obstacleCheckerFrequency = 0.f;
};

template <class V> void Visit(V& v, ShipMovementConfig& r) {
    v("id", r.id);
    v("acceleration", r.acceleration);
    v("deacceleration", r.deacceleration);
    v("maxSpeed", r.maxSpeed);
    v("rotationSmoothness", r.rotationSmoothness);
    v("obstacleCheckerDistance", r.obstacleCheckerDistance);
    v("obstacleCheckerFrequency", r.obstacleCheckerFrequency);
}

inline std::string AssetId(const ShipMovementConfig& config) {
    return config.id;
}

} // namespace Configs
