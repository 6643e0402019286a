#pragma once
#include "GameplayCore/Vehicles/Ships/ObstacleChecker.h"
#include "GameplayCore/Vehicles/VehicleModule.h"

#include <memory>

namespace engine {
class Transform;
}

namespace Configs {
struct ShipMovementConfig;
}

namespace GameplayCore {

class ShipMovementRefs;

// Drives a vehicle along its path like a vessel with an engine: it speeds up to its maximum, brakes
// while something is in front of it, turns smoothly onto the path's heading, and loops round a closed
// path or comes to rest just before the end of an open one.
class ShipMovement : public VehicleModule {
public:
    explicit ShipMovement(Vehicle& owner) : VehicleModule(owner) {}

    void Init() override;
    VehicleModuleType GetVehicleModuleType() const override { return VehicleModuleType::Movement; }
    void SetMoveState(bool newState) { _moveState = newState; }

    engine::Transform* MovingBody() const { return _movingBody; }
    float CurrentSpeed() const { return _currentSpeed; }
    float CurrentPathDistance() const { return _currPathDis; }
    bool MoveState() const { return _moveState; }
    ObstacleChecker* GetObstacleChecker() const { return _obstacleChecker.get(); }

    // Where a distance lands on a path of `length`: wrapped on a loop, held just short of the end otherwise.
    static float WrapDistance(float distance, float length, bool closedLoop);

private:
    void OnUpdate();
    void SimulateEngine(float dt);
    void Moving(bool immediately, float dt);

    engine::Transform* _movingBody = nullptr;
    const Configs::ShipMovementConfig* _shipMovementConfig = nullptr;
    ShipMovementRefs* _shipMovementRefs = nullptr;
    std::unique_ptr<ObstacleChecker> _obstacleChecker;
    bool _moveState = false;
    float _currentSpeed = 0.f;
    float _currPathDis = 0.f;
};

} // namespace GameplayCore
