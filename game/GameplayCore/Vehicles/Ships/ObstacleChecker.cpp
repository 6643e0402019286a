#include "GameplayCore/Vehicles/Ships/ObstacleChecker.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace GameplayCore {

ObstacleChecker::ObstacleChecker(std::vector<engine::Transform*> raycastPoints, float raycastLength,
                                 float checkingFrequency)
    : _raycastLength(raycastLength), _checkingFrequency(checkingFrequency) {
    for (engine::Transform* point : raycastPoints)
        _raycastPoints.emplace_back(point ? &point->gameObject() : nullptr);
}

double ObstacleChecker::Now() const {
    return engine::Engine::Current().time().time;
}

void ObstacleChecker::Check() {
    if (!(Now() > _nextCheckTime))
        return;
    ResetCheckTime();
    CheckForObstacle();
}

void ObstacleChecker::ResetCheckTime() {
    // A frequency of 0 would divide by zero; such a checker looks every frame.
    _nextCheckTime = Now() + (_checkingFrequency > 0.f ? 1.0 / _checkingFrequency : 0.0);
}

void ObstacleChecker::CheckForObstacle() {
    bool hit = false;
    for (const auto& point : _raycastPoints) {
        engine::GameObject* object = point.Get();
        if (!object)
            continue;
        const engine::Transform& t = object->transform();
        if (engine::Physics::Raycast(engine::Ray(t.Position(), t.Forward()), _raycastLength)) {
            hit = true;
            break;
        }
    }
    if (hit && !_hasObstacle) {
        _hasObstacle = true;
        onObstacleAppeared.Invoke();
    } else if (!hit && _hasObstacle) {
        _hasObstacle = false;
        onObstacleGone.Invoke();
    }
}

} // namespace GameplayCore
