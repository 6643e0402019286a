/*
 * Builds a convex hull from a point cloud and answers volume, containment, nearest point, ray and
 * bounds queries on it. FromPoints stores each face twice, as a loop of vertex indices and as an
 * outward plane, under the same index in both lists. The plane tests need the normals to point
 * outwards, and Volume and ClosestPoint also need the loops wound to match them. Input that
 * encloses no volume gives an empty hull, which the queries handle first.
 */
#include "engine/physics/ConvexHull.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The point of segment ab nearest to p.
Vec3 OnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Coinciding ends give t = 0, so the result is a. For a = (0, 0, 0), b = (4, 0, 0) and p = (6,
    // 1, 0), 24 / 16 = 1.5 is clamped to 1, which gives b.
    const float t = lengthSquared > 0.f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.f, 1.f) : 0.f;
    return a + ab * t;
}

} // namespace

ConvexHull ConvexHull::FromPoints(const std::vector<Vec3>& points) {
    ConvexHull hull;
    // Four points are the least that can enclose a volume, and the check also keeps points[0]
    // below valid.
    if (points.size() < 4)
        return hull;
    btConvexHullComputer computer;
    computer.compute(&points[0].x, static_cast<int>(sizeof(Vec3)), static_cast<int>(points.size()), 0.f, 0.f);
    for (int i = 0; i < computer.vertices.size(); ++i)
        hull._vertices.push_back(
            Vec3(computer.vertices[i].x(), computer.vertices[i].y(), computer.vertices[i].z()));
    Vec3 centroid(0.f);
    for (const Vec3& v : hull._vertices)
        centroid += v;
    // An average of the vertices cannot lie outside the hull, so it can tell which side of a face
    // is inwards.
    centroid /= static_cast<float>(std::max<size_t>(hull._vertices.size(), 1));

    for (int f = 0; f < computer.faces.size(); ++f) {
        std::vector<int> face;
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const btConvexHullComputer::Edge* edge = first;
        // The size limit ends the walk even if the edges never lead back to the first one.
        do {
            face.push_back(edge->getSourceVertex());
            edge = edge->getNextEdgeOfFace();
        } while (edge != first && face.size() <= hull._vertices.size());
        if (face.size() < 3)
            continue;
        // Newell's normal is robust for any planar polygon; orient it away from the inside.
        Vec3 normal(0.f);
        for (size_t i = 0; i < face.size(); ++i) {
            const Vec3 a = hull._vertices[static_cast<size_t>(face[i])];
            const Vec3 b = hull._vertices[static_cast<size_t>(face[(i + 1) % face.size()])];
            normal += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        }
        // This is twice the polygon's area, so a sliver without a usable direction is dropped.
        const float length = glm::length(normal);
        if (length < 1e-12f)
            continue;
        normal /= length;
        const Vec3 onFace = hull._vertices[static_cast<size_t>(face[0])];
        // The loop is reversed along with the normal so that it stays counter-clockwise seen from
        // outside.
        if (glm::dot(normal, onFace - centroid) < 0.f) {
            std::reverse(face.begin(), face.end());
            normal = -normal;
        }
        hull._faces.push_back(std::move(face));
        hull._planes.push_back({normal, glm::dot(normal, onFace)});
    }
    // A flat point set has no inside.
    if (hull._faces.size() < 4 || hull.Volume() <= 1e-12f)
        return ConvexHull();
    return hull;
}

// Sums signed tetrahedra from the origin to each face, split into a fan of triangles. Outward
// winding makes the parts beyond the hull cancel, wherever the origin is. For a unit cube with a
// corner at the origin, the three faces touching it add 0 and the other three add 1/3 each.
float ConvexHull::Volume() const {
    float volume = 0.f;
    for (const auto& face : _faces) {
        const Vec3 a = _vertices[static_cast<size_t>(face[0])];
        for (size_t i = 1; i + 1 < face.size(); ++i) {
            const Vec3 b = _vertices[static_cast<size_t>(face[i])];
            const Vec3 c = _vertices[static_cast<size_t>(face[i + 1])];
            volume += glm::dot(a, glm::cross(b, c)) / 6.f;
        }
    }
    return volume;
}

bool ConvexHull::Contains(Vec3 point, float tolerance) const {
    // Without planes the loop would reject nothing and an empty hull would contain every point.
    if (_planes.empty())
        return false;
    for (const Face& plane : _planes)
        if (glm::dot(plane.normal, point) - plane.offset > tolerance)
            return false;
    return true;
}

Vec3 ConvexHull::ClosestPoint(Vec3 point) const {
    if (_vertices.empty())
        return point;
    if (Contains(point))
        return point;
    // Outside a convex solid the nearest point lies on the face polygon nearest to the point.
    Vec3 best = _vertices[0];
    float bestDistance = std::numeric_limits<float>::max();
    const auto consider = [&](Vec3 candidate) {
        const float d = glm::dot(candidate - point, candidate - point);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    };
    for (size_t f = 0; f < _faces.size(); ++f) {
        const auto& face = _faces[f];
        const Face& plane = _planes[f];
        const Vec3 projected = point - plane.normal * (glm::dot(plane.normal, point) - plane.offset);
        bool inside = true;
        for (size_t i = 0; i < face.size() && inside; ++i) {
            const Vec3 a = _vertices[static_cast<size_t>(face[i])];
            const Vec3 b = _vertices[static_cast<size_t>(face[(i + 1) % face.size()])];
            // With counter-clockwise winding the inner side of each edge gives a non-negative
            // value; one negative puts the projection outside the face.
            inside = glm::dot(glm::cross(b - a, projected - a), plane.normal) >= 0.f;
        }
        if (inside) {
            consider(projected);
            continue;
        }
        // The projection missed the polygon, so this face's nearest point is on its border.
        for (size_t i = 0; i < face.size(); ++i)
            consider(OnSegment(point, _vertices[static_cast<size_t>(face[i])],
                               _vertices[static_cast<size_t>(face[(i + 1) % face.size()])]));
    }
    return best;
}

bool ConvexHull::Raycast(Vec3 origin, Vec3 direction, float& distance, Vec3& normal) const {
    // With zero tolerance, an origin exactly on the surface counts as inside and hits nothing.
    if (_planes.empty() || Contains(origin, 0.f))
        return false;
    // Clip the ray by every face plane: it is inside between the latest entry and the earliest exit.
    float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
    int entering = -1;
    for (size_t i = 0; i < _planes.size(); ++i) {
        const float height = glm::dot(_planes[i].normal, origin) - _planes[i].offset;
        const float along = glm::dot(_planes[i].normal, direction);
        // A parallel ray never crosses this plane: outside it the ray misses the hull, otherwise
        // the plane sets no limit.
        if (std::abs(along) < 1e-12f) {
            if (height > 0.f)
                return false;
            continue;
        }
        // Solves height + t * along = 0. For a cube from -1 to 1 and a ray from (-3, 0, 0) along
        // +X, the near face has height 2 and along -1, so enter = 2; the far face has -4 and 1, so
        // exit = 4.
        const float t = -height / along;
        if (along < 0.f) {
            if (t > enter) {
                enter = t;
                entering = static_cast<int>(i);
            }
        } else {
            exit = std::min(exit, t);
        }
    }
    // An entry after the exit means the ray passes by; a negative one lies behind the origin.
    if (entering < 0 || enter > exit || enter < 0.f)
        return false;
    distance = enter;
    normal = _planes[static_cast<size_t>(entering)].normal;
    return true;
}

Bounds ConvexHull::GetBounds() const {
    if (_vertices.empty())
        return Bounds();
    Vec3 lo = _vertices[0], hi = _vertices[0];
    for (const Vec3& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Bounds::FromMinMax(lo, hi);
}

} // namespace engine
