#pragma once
#include "engine/json/Fields.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"

#include <string>

namespace Configs {

// One kind of ammunition, an asset that aircraft and boosters refer to by its id. Which object flies
// (plain, targeted or mine) is given by its template; the record kind carries that kind's numbers.
struct AmmoConfig {
    virtual ~AmmoConfig() = default;

    std::string id;
    // Name of the ammunition's object template.
    std::string ammoPrefab;
    // Name of the explosion effect template.
    std::string explosionPrefab;
    // Starting speed of a targeted ammunition, units per second.
    float initSpeed = 0.f;
    float explosionRadius = 0.f;
    // Damage at the centre of the curve.
    float maxDamage = 0.f;
    // Damage factor over distance / radius (0..1).
    engine::Curve damageCurve;
    // Impulse magnitude at the centre (x) and at the radius (y).
    engine::Vec2 forceBounds{0.f};
    // Spin magnitude at the centre (x) and at the radius (y).
    engine::Vec2 torqueBounds{0.f};
    // Fuse time in seconds; 0 or less means no fuse.
    float autoDestroyTime = 0.f;
    // Used by the atomic bomb; other ammunition takes its acceleration from the shot.
    float acceleration = 0.f;
};

template <class V> void Visit(V& v, AmmoConfig& r) {
    v("id", r.id);
    v("ammoPrefab", r.ammoPrefab);
    v("explosionPrefab", r.explosionPrefab);
    v("initSpeed", r.initSpeed);
    v("explosionRadius", r.explosionRadius);
    v("maxDamage", r.maxDamage);
    v("damageCurve", r.damageCurve);
    v("forceBounds", r.forceBounds);
    v("torqueBounds", r.torqueBounds);
    v("autoDestroyTime", r.autoDestroyTime);
    v("acceleration", r.acceleration);
}

struct TargetedAmmoConfig : AmmoConfig {
    // Interpolation rate of the turn towards the target, per second.
    float turningSpeed = 0.f;
    // The slowest a shot that is told to slow down flies, units per second (never below 0).
    float minSpeed = 0.f;
};

template <class V> void Visit(V& v, TargetedAmmoConfig& r) {
    Visit(v, static_cast<AmmoConfig&>(r));
    v("turningSpeed", r.turningSpeed);
    v("minSpeed", r.minSpeed);
}

// Each pair is a (lower, upper) range from which one value is drawn per mine.
struct MineConfig : TargetedAmmoConfig {
    // Degrees.
    engine::Vec2 startSwingAngleBounds{0.f};
    // Swings per 2 seconds.
    engine::Vec2 startSwingFrequencyBounds{0.f};
    // Degrees per second.
    engine::Vec2 rotatingSpeedBounds{0.f};
    // Seconds.
    engine::Vec2 swingingDurationBounds{0.f};
};

template <class V> void Visit(V& v, MineConfig& r) {
    Visit(v, static_cast<TargetedAmmoConfig&>(r));
    v("startSwingAngleBounds", r.startSwingAngleBounds);
    v("startSwingFrequencyBounds", r.startSwingFrequencyBounds);
    v("rotatingSpeedBounds", r.rotatingSpeedBounds);
    v("swingingDurationBounds", r.swingingDurationBounds);
}

inline std::string AssetId(const AmmoConfig& config) {
    return config.id;
}
const engine::json::Polymorphic<AmmoConfig>& PolymorphicTypes(AmmoConfig*);

} // namespace Configs
