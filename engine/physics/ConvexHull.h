#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {

// The smallest convex solid around a set of points, as vertices and planar faces. Faces list their
// vertices counter-clockwise seen from outside (so cross products of consecutive edges point out).
class ConvexHull {
public:
    ConvexHull() = default;
    // Fewer than four points, or points that all lie in a plane, give an empty hull.
    static ConvexHull FromPoints(const std::vector<Vec3>& points);

    bool Empty() const { return _faces.empty(); }
    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<std::vector<int>>& Faces() const { return _faces; }

    float Volume() const;
    // Faces count as inside.
    bool Contains(Vec3 point, float tolerance = 1e-5f) const;
    // The nearest point of the solid; `point` itself when it is inside.
    Vec3 ClosestPoint(Vec3 point) const;
    Bounds GetBounds() const;
    // Where a ray along the unit vector `direction` enters the solid: distance and outward normal. False
    // when it misses or starts inside.
    bool Raycast(Vec3 origin, Vec3 direction, float& distance, Vec3& normal) const;

private:
    struct Face {
        Vec3 normal;
        float offset; // dot(normal, p) == offset on the face
    };
    std::vector<Vec3> _vertices;
    std::vector<std::vector<int>> _faces;
    std::vector<Face> _planes;
};

} // namespace engine
