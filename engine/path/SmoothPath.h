#pragma once
#include "engine/core/Component.h"
#include "engine/path/Path.h"

#include <vector>

namespace engine {

// A path laid out in a level (a ship's route): control points in this object's space, read back in world
// space, so moving or turning the object moves the whole route.
class SmoothPath : public Component {
public:
    SmoothPath() = default;
    SmoothPath(std::vector<Vec3> localPoints, bool closedLoop)
        : _localPoints(std::move(localPoints)), _closed(closedLoop) {}

    void SetControlPoints(std::vector<Vec3> localPoints, bool closedLoop);
    const std::vector<Vec3>& LocalControlPoints() const { return _localPoints; }

    // The route in world space as the object stands now.
    const Path& WorldPath() const;

    float Length() const { return WorldPath().Length(); }
    bool IsClosedLoop() const { return _closed; }
    Vec3 GetPointAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const {
        return WorldPath().GetPointAtDistance(distance, end);
    }
    Vec3 GetDirectionAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const {
        return WorldPath().GetDirectionAtDistance(distance, end);
    }
    Quat GetRotationAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const {
        return WorldPath().GetRotationAtDistance(distance, end);
    }
    float GetClosestDistanceAlongPath(Vec3 point) const {
        return WorldPath().GetClosestDistanceAlongPath(point);
    }

private:
    std::vector<Vec3> _localPoints;
    bool _closed = false;
    mutable Path _world;
    mutable Mat4 _builtFor{0.f};
    mutable bool _built = false;
};

} // namespace engine
