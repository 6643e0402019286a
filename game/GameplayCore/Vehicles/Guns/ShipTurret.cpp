/*
 * Turns a turret with two independent tweens, one for yaw and one for pitch, either of which may
 * have no part to move.
 */
#include "GameplayCore/Vehicles/Guns/ShipTurret.h"

#include "engine/tween/Tweens.h"

namespace GameplayCore {

engine::Routine ShipTurret::FaceTurret(float horAngle, float verAngle, float dur) {
    engine::Tween horizontal;
    engine::Tween vertical;
    if (horRotatingBody)
        horizontal = engine::Tweens::Rotate(*horRotatingBody, engine::Vec3(0.f, horAngle, 0.f), dur);
    if (verRotatingBody)
        vertical = engine::Tweens::LocalRotate(*verRotatingBody, engine::Vec3(verAngle, 0.f, 0.f), dur);
    // Both tweens are already running, so waiting for them in turn takes about `dur`, not twice
    // that.
    co_await horizontal;
    co_await vertical;
}

void ShipTurret::StopTurning() {
    if (horRotatingBody)
        engine::Tweens::Kill(horRotatingBody);
    if (verRotatingBody)
        engine::Tweens::Kill(verRotatingBody);
}

} // namespace GameplayCore
