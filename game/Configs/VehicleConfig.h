#pragma once
#include "Configs/DestroyableObjectConfig.h"
#include "GameplayCore/Destruction/EnemyType.h"
#include "engine/math/Math.h"

namespace Configs {

// The configuration of one kind of vehicle; also the key under which its destructions are tallied.
struct VehicleConfig : DestroyableObjectConfig {
    GameplayCore::EnemyType enemyType = GameplayCore::EnemyType::Unknown;
    // Starting health.
    float hp = 0.f;
};

template <class V> void Visit(V& v, VehicleConfig& r) {
    Visit(v, static_cast<DestroyableObjectConfig&>(r));
    v("enemyType", r.enemyType);
    v("hp", r.hp);
}

// A ship's wave motion: each pair is a (minimum, maximum) range drawn once per ship.
struct ShipConfig : VehicleConfig {
    engine::Vec2 swaySpeedBounds{0.f};
    // Metres.
    engine::Vec2 swayAmountBounds{0.f};
    // Degrees.
    engine::Vec2 maxPitchAngleBounds{0.f};
    engine::Vec2 maxRollAngleBounds{0.f};
    engine::Vec2 pitchSpeedBounds{0.f};
    engine::Vec2 rollSpeedBounds{0.f};
};

template <class V> void Visit(V& v, ShipConfig& r) {
    Visit(v, static_cast<VehicleConfig&>(r));
    v("swaySpeedBounds", r.swaySpeedBounds);
    v("swayAmountBounds", r.swayAmountBounds);
    v("maxPitchAngleBounds", r.maxPitchAngleBounds);
    v("maxRollAngleBounds", r.maxRollAngleBounds);
    v("pitchSpeedBounds", r.pitchSpeedBounds);
    v("rollSpeedBounds", r.rollSpeedBounds);
}

struct SubmarineConfig : VehicleConfig {};
template <class V> void Visit(V& v, SubmarineConfig& r) {
    Visit(v, static_cast<VehicleConfig&>(r));
}

struct PlaneConfig : VehicleConfig {};
template <class V> void Visit(V& v, PlaneConfig& r) {
    Visit(v, static_cast<VehicleConfig&>(r));
}

struct HelicopterConfig : VehicleConfig {};
template <class V> void Visit(V& v, HelicopterConfig& r) {
    Visit(v, static_cast<VehicleConfig&>(r));
}

} // namespace Configs
