#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

#include <vector>

namespace GameplayCore {

class DestroyablePiece;

// One turret of a ship: a part that turns about the vertical axis, a part on it that pitches, and
// the muzzles.
class ShipTurret : public engine::Component {
public:
    DestroyablePiece* gunDestroyablePiece = nullptr;
    engine::Transform* horRotatingBody = nullptr;
    engine::Transform* verRotatingBody = nullptr;
    std::vector<engine::Transform*> shootingPoints;

    // Turns to the world yaw `horAngle` and the local pitch `verAngle` over `dur` seconds, the
    // shortest way round; ends when both turns have.
    engine::Routine FaceTurret(float horAngle, float verAngle, float dur);
    // Stops any turn under way, leaving the turret where it is.
    void StopTurning();
};

} // namespace GameplayCore
