/*
 * Moves a ship's hull on three independent sine waves: height, pitch and roll. The constructor
 * draws the speeds, sizes and phases once and subscribes to the ship's update. From then on each
 * update computes the pose from the engine clock, so no error builds up between frames. Heading
 * and horizontal position are read back and written unchanged, which leaves them to other code.
 */
#include "GameplayCore/Vehicles/Ships/ShipWavesSimulation.h"

#include "Configs/VehicleConfig.h"
#include "GameplayCore/Vehicles/Ships/Ship.h"
#include "GameplayCore/Vehicles/VehicleAngles.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"

#include <cmath>

namespace GameplayCore {

ShipWavesSimulation::ShipWavesSimulation(Ship& ship) : VehicleModule(ship) {
    auto& random = engine::Random::Shared();
    _affectedTransform = ship.Body();
    _waveOffset = random.Range(0.f, 360.f);
    _pitchOffset = random.Range(0.f, 360.f);
    _rollOffset = random.Range(0.f, 360.f);
    if (_affectedTransform)
        _initY = _affectedTransform->Position().y;
    // Without a configuration the speeds and amounts stay 0, so the hull is held at its starting
    // height with no pitch or roll.
    if (const auto* config = ship.GetShipConfig()) {
        _swaySpeed = random.Range(config->swaySpeedBounds.x, config->swaySpeedBounds.y);
        _swayAmount = random.Range(config->swayAmountBounds.x, config->swayAmountBounds.y);
        _rollSpeed = random.Range(config->rollSpeedBounds.x, config->rollSpeedBounds.y);
        _maxRollAngle = random.Range(config->maxRollAngleBounds.x, config->maxRollAngleBounds.y);
        _pitchSpeed = random.Range(config->pitchSpeedBounds.x, config->pitchSpeedBounds.y);
        _maxPitchAngle = random.Range(config->maxPitchAngleBounds.x, config->maxPitchAngleBounds.y);
    }
    ship.OnUpdate.AddListener([this] { Update(); });
}

void ShipWavesSimulation::Update() {
    if (!_affectedTransform)
        return;
    const float t = static_cast<float>(vehicle->engine().time().time);
    engine::Vec3 position = _affectedTransform->Position();
    // Swings about the starting height, not the current one, so it cannot drift: _initY 2 with
    // _swayAmount 0.5 keeps y between 1.5 and 2.5.
    position.y = _initY + _swayAmount * std::sin(t * _swaySpeed + _waveOffset);
    const float pitch = _maxPitchAngle * std::sin(t * _pitchSpeed + _pitchOffset);
    const float roll = _maxRollAngle * std::sin(t * _rollSpeed + _rollOffset);
    const float yaw = VehicleAngles::Yaw(_affectedTransform->Rotation());
    _affectedTransform->SetPosition(position);
    _affectedTransform->SetRotation(engine::QuatFromEuler(engine::Vec3(pitch, yaw, roll)));
}

} // namespace GameplayCore
