#pragma once
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace GameplayCore {

// One shot, built by the weapon that fires it. The target is asked again every frame, so a guided
// rocket follows the cross-hair and a mine follows whatever moves under its line of sight.
struct AmmoData {
    std::function<engine::Vec3()> getTargetPosition;
    // Random scatter some weapons add to the target point.
    engine::Vec3 firePointOffset{0.f};
    float damageModifier = 1.f;
    // Speed gained per second by a targeted ammunition.
    float acceleration = 1.f;
    float radiusModifier = 1.f;
    // Pause after this shot before the next shot of a salvo, seconds.
    float delay = 0.f;
    // Salvo weapons point each rocket at its target as it leaves.
    bool rotateTowardsTarget = false;

    engine::Vec3 TargetPosition() const {
        return getTargetPosition ? getTargetPosition() : engine::Vec3(0.f);
    }
};

using AmmoDataList = std::vector<std::shared_ptr<AmmoData>>;

} // namespace GameplayCore
