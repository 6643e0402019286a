/*
 * Drives a ship along its path by distance travelled. Init finds the path and configuration, ties
 * the obstacle events to _moveState and puts the ship on the path. Each update then checks for
 * obstacles, changes the speed according to _moveState, and moves the ship by that speed.
 * Obstacles and death never touch the speed directly: they clear _moveState, and the ship brakes
 * over the following frames.
 */
#include "GameplayCore/Vehicles/Ships/ShipMovement.h"

#include "Configs/ShipMovementConfig.h"
#include "GameplayCore/Vehicles/Ships/ShipMovementRefs.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "GameplayCore/Vehicles/VehicleAngles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/path/SmoothPath.h"

#include <algorithm>
#include <cmath>

namespace GameplayCore {

// Keeps the vehicle a hair before the seam of the path, where the point at the distance is defined.
constexpr float kPathEndMargin = 0.01f;

// For a length of 100 the usable part is 99.99: a distance of 105 becomes 5.01 on a closed loop
// and 99.99 on an open path. A path no longer than the margin always gives 0.
float ShipMovement::WrapDistance(float distance, float length, bool closedLoop) {
    const float usable = length - kPathEndMargin;
    if (usable <= 0.f)
        return 0.f;
    if (closedLoop)
        return std::fmod(distance, usable);
    return std::min(distance, usable);
}

void ShipMovement::Init() {
    _movingBody = &vehicle->transform();
    _shipMovementRefs = vehicle->gameObject().GetComponentInChildren<ShipMovementRefs>(true);
    // This return and the next come before any listener is added, so such a ship is never moved by
    // this module.
    if (!_shipMovementRefs || !_shipMovementRefs->path) {
        engine::Log::Warning("Not assigned path for movement module of {0}", vehicle->gameObject().name);
        return;
    }
    _shipMovementConfig = _shipMovementRefs->shipMovementConfig;
    if (!_shipMovementConfig) {
        engine::Log::Warning("No movement configuration for {0}", vehicle->gameObject().name);
        return;
    }
    _obstacleChecker = std::make_unique<ObstacleChecker>(_shipMovementRefs->obstacleCheckPoints,
                                                         _shipMovementConfig->obstacleCheckerDistance,
                                                         _shipMovementConfig->obstacleCheckerFrequency);
    _obstacleChecker->onObstacleAppeared.AddListener([this] { _moveState = false; });
    _obstacleChecker->onObstacleGone.AddListener([this] { _moveState = true; });
    // With the listeners left in place, a cleared obstacle could set _moveState again and send the
    // wreck on its way.
    vehicle->Destroyed.AddListener([this] {
        _moveState = false;
        _obstacleChecker->onObstacleAppeared.RemoveAllListeners();
        _obstacleChecker->onObstacleGone.RemoveAllListeners();
    });
    vehicle->OnUpdate.AddListener([this] { OnUpdate(); });
    // Must precede the placement below, which returns before setting the heading when _moveState
    // is false. The zero time step places the ship without advancing it.
    _moveState = true;
    Moving(true, 0.f);
    VehicleModule::Init();
}

void ShipMovement::OnUpdate() {
    if (!_shipMovementRefs || !_shipMovementRefs->path)
        return;
    const float dt = vehicle->engine().time().deltaTime;
    // Only the look-out ends with the ship's death; the engine and movement steps go on, so a
    // wreck coasts to a stop.
    if (!vehicle->WasDestroyed())
        _obstacleChecker->Check();
    SimulateEngine(dt);
    Moving(false, dt);
}

void ShipMovement::SimulateEngine(float dt) {
    // A value of 0 on the ship means the shared configuration's value applies; any other value
    // overrides it. Deceleration works the same way.
    const float acceleration = _shipMovementRefs->acceleration != 0.f ? _shipMovementRefs->acceleration
                                                                      : _shipMovementConfig->acceleration;
    const float deacceleration = _shipMovementRefs->deacceleration != 0.f
                                     ? _shipMovementRefs->deacceleration
                                     : _shipMovementConfig->deacceleration;
    if (_moveState)
        _currentSpeed += acceleration * dt;
    else
        _currentSpeed -= deacceleration * dt;
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    _currentSpeed = std::clamp(_currentSpeed, 0.f, std::max(0.f, _shipMovementConfig->maxSpeed));
}

void ShipMovement::Moving(bool immediately, float dt) {
    const engine::SmoothPath& path = *_shipMovementRefs->path;
    // The route in world space is taken once for the length and the point: working it out means the
    // path's whole placement matrix, every ship, every frame. The heading below asks again, since a
    // route laid out under the ship itself moves with the ship.
    const engine::Path& route = path.WorldPath();
    _currPathDis += _currentSpeed * dt;
    // The wrapped value is stored, so a loop starts its next lap from it, and on an open path the
    // ship stays at the end whatever its speed.
    _currPathDis = WrapDistance(_currPathDis, route.Length(), path.IsClosedLoop());
    _movingBody->SetPosition(route.GetPointAtDistance(_currPathDis));
    // While braking the ship still slides along the path but keeps its heading.
    if (!_moveState)
        return;
    // Only the yaw is taken, so a sloping path does not pitch or roll the ship.
    const float yaw = VehicleAngles::Yaw(path.GetRotationAtDistance(_currPathDis));
    const engine::Quat target = engine::QuatFromEuler(engine::Vec3(0.f, yaw, 0.f));
    if (immediately)
        _movingBody->SetRotation(target);
    else
        _movingBody->SetRotation(glm::slerp(_movingBody->Rotation(), target,
                                            engine::Clamp01(_shipMovementConfig->rotationSmoothness * dt)));
}

} // namespace GameplayCore
