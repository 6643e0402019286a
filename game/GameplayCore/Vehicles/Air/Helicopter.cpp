/*
 * Adds the helicopter's own part to the shared air death: rotors wind down while two tweens of
 * equal length drop and turn the wreck.
 */
#include "GameplayCore/Vehicles/Air/Helicopter.h"

#include "Configs/VehicleConfig.h"
#include "GameplayCore/Vehicles/Air/HelicopterRotor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace GameplayCore {

const Configs::HelicopterConfig* Helicopter::GetHelicopterConfig() const {
    // Null when the config is of another type.
    return dynamic_cast<const Configs::HelicopterConfig*>(Config());
}

void Helicopter::OnDeathStarted() {
    for (HelicopterRotor* rotor : gameObject().GetComponentsInChildren<HelicopterRotor>())
        rotor->SpinDown();
    engine::Tweens::MoveY(transform(), fallHeight, fallDuration).SetEase(engine::Ease::InQuad);
    // Relative, so the turn is added to the heading at death; InQuad covers a quarter of it by
    // half time.
    engine::Tweens::Rotate(transform(), engine::Vec3(25.f, 200.f, 15.f), fallDuration)
        .SetRelative()
        .SetEase(engine::Ease::InQuad);
}

} // namespace GameplayCore
