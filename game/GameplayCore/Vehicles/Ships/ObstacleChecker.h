#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"

#include <vector>

namespace GameplayCore {

// Casts a ship's forward rays a few times a second and reports when something comes into or leaves
// its way. Only the changes are reported, so a ship brakes once and sails on once.
class ObstacleChecker {
public:
    ObstacleChecker(std::vector<engine::Transform*> raycastPoints, float raycastLength,
                    float checkingFrequency);

    // Checks when the next check is due (the first call always checks).
    void Check();
    void CheckForObstacle();
    void ResetCheckTime();
    bool HasObstacle() const { return _hasObstacle; }

    engine::Event<> onObstacleAppeared;
    engine::Event<> onObstacleGone;

private:
    double Now() const;

    std::vector<engine::Ref<engine::GameObject>> _raycastPoints;
    float _raycastLength;
    float _checkingFrequency;
    double _nextCheckTime = 0.0;
    bool _hasObstacle = false;
};

} // namespace GameplayCore
