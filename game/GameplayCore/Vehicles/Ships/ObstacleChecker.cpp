#include "GameplayCore/Vehicles/Ships/ObstacleChecker.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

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
    // The rays look at the world as the last physics step left it (at most a frame old) instead of
    // taking up every moved transform first: that walk covers the whole world, so a fleet whose every
    // ship checks its way cost the square of its size. A frame's lag does not matter to a ship that
    // looks a few times a second.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(engine::Engine::Current());
    const bool autoSync = world.autoSyncTransforms;
    world.autoSyncTransforms = false;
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
    world.autoSyncTransforms = autoSync;
    if (hit && !_hasObstacle) {
        _hasObstacle = true;
        onObstacleAppeared.Invoke();
    } else if (!hit && _hasObstacle) {
        _hasObstacle = false;
        onObstacleGone.Invoke();
    }
}

} // namespace GameplayCore
