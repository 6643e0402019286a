#pragma once
#include "engine/math/Math.h"

#include <vector>

namespace engine {

// What a distance beyond either end of a path means.
enum class EndOfPath {
    Loop,    // start again from the beginning (the default)
    Reverse, // bounce back and forth
    Stop,    // stay at the end
};

// A smooth curve through control points (centripetal Catmull-Rom, which neither overshoots on uneven
// spacing nor forms cusps), measured by arc length so that distances along it are world units. A closed
// loop joins the last point back to the first; an open path starts at the first point and ends at the
// last.
class Path {
public:
    Path() = default;
    Path(std::vector<Vec3> controlPoints, bool closedLoop);

    const std::vector<Vec3>& ControlPoints() const { return _points; }
    bool IsClosedLoop() const { return _closed; }
    float Length() const { return _length; }

    Vec3 GetPointAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;
    // Unit tangent in the direction of travel.
    Vec3 GetDirectionAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;
    // Looking along the direction of travel with world up kept up (a level path gives pure yaw).
    Quat GetRotationAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;
    // `time` in 0..1 of the length.
    Vec3 GetPointAtTime(float time, EndOfPath end = EndOfPath::Loop) const;
    // The distance along the path of its point nearest to `point`.
    float GetClosestDistanceAlongPath(Vec3 point) const;
    // Where control point `index` lies along the path.
    float GetDistanceAtControlPoint(int index) const;

    // Points along the curve, for drawing it.
    std::vector<Vec3> Sample(float spacing) const;

private:
    struct TableEntry {
        float parameter; // segment index + position within the segment
        float distance;
    };
    int SegmentCount() const;
    Vec3 Control(int index) const;
    Vec3 Evaluate(float parameter) const;
    float ParameterAt(float distance) const;
    float Wrap(float distance, EndOfPath end) const;

    std::vector<Vec3> _points;
    bool _closed = false;
    float _length = 0.f;
    std::vector<TableEntry> _table;
};

} // namespace engine
