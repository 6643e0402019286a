/*
 * Turns a mesh's vertices into a convex hull and answers collision shape, bounds, closest point
 * and ray requests from it. Those requests share CachedHull, which rebuilds through HullAtScale
 * only when the mesh, its version or the scale differs from the last call. Scale is baked into the
 * hull's vertices, so callers add only rotation and position.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsBackend.h"
#include "engine/render/MeshFilter.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

namespace engine {
namespace {
// Bullet adds its collision margin around a hull; the hull is shrunk by as much so the surface stays put.
constexpr float kMargin = 0.04f;
} // namespace

void MeshCollider::SetSharedMesh(MeshRef mesh) {
    if (mesh == _mesh)
        return;
    _mesh = std::move(mesh);
    ShapeChanged();
}

// The mesh must be in place before Collider::OnEnable runs. It is taken only while there is none,
// so a mesh assigned later to the filter is not picked up here.
void MeshCollider::OnEnable() {
    if (!_mesh)
        if (const auto* filter = GetComponent<MeshFilter>())
            _mesh = filter->sharedMesh;
    Collider::OnEnable();
}

// Holds one hull at a time, so the returned reference shows different contents after a call with
// another scale. The initial version of ~0 differs from the 0 used for no mesh, which makes the
// first call build.
const ConvexHull& MeshCollider::CachedHull(Vec3 scale) const {
    const Mesh* mesh = _mesh.get();
    const uint64_t version = mesh ? mesh->Version() : 0;
    if (mesh != _hullMesh || version != _hullVersion || scale != _hullScale) {
        _hull = HullAtScale(scale);
        _hullMesh = mesh;
        _hullVersion = version;
        _hullScale = scale;
    }
    return _hull;
}

// Points are scaled before the hull is built, so a mirroring scale still gets faces that point
// outward. A scale of zero on one axis flattens the points and gives an empty hull.
ConvexHull MeshCollider::HullAtScale(Vec3 scale) const {
    if (!_mesh)
        return ConvexHull();
    std::vector<Vec3> points;
    points.reserve(_mesh->Vertices().size());
    for (const Vec3& v : _mesh->Vertices())
        points.push_back(v * scale);
    return ConvexHull::FromPoints(points);
}

ConvexHull MeshCollider::Hull() const {
    return HullAtScale(WorldPose().scale);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vec3 scale) const {
    const ConvexHull& hull = CachedHull(scale);
    if (hull.Empty()) {
        Log::Warning("The mesh collider of '{0}' has no mesh with a volume; it will not collide",
                     gameObject().name);
        return std::make_unique<btEmptyShape>();
    }
    btConvexHullComputer computer;
    const auto& vertices = hull.Vertices();
    // The last argument limits the shrink to a quarter of the hull's inner radius. A cube with
    // half-size 1 shrinks by the full 0.04, while one with half-size 0.1 shrinks by 0.025; the
    // amount actually used then becomes the margin. A negative result means nothing was left.
    const float shrunk = computer.compute(&vertices[0].x, static_cast<int>(sizeof(Vec3)),
                                          static_cast<int>(vertices.size()), kMargin, 0.25f);
    auto shape = std::make_unique<btConvexHullShape>();
    if (shrunk >= 0.f && computer.vertices.size() >= 4) {
        for (int i = 0; i < computer.vertices.size(); ++i)
            shape->addPoint(computer.vertices[i], false);
        shape->setMargin(shrunk);
    } else {
        // Without a usable shrunken hull, the full-size vertices go in with no margin, which keeps
        // the surface in the same place.
        for (const Vec3& v : vertices)
            shape->addPoint(detail::ToBt(v), false);
        shape->setMargin(0.f);
    }
    // The points were added without updating the box, so it is computed once here, after the
    // margin it includes has been set.
    shape->recalcLocalAabb();
    return shape;
}

Vec3 MeshCollider::LocalClosestPoint(Vec3 p, Vec3 scale) const {
    return CachedHull(scale).ClosestPoint(p);
}

// Rotates each vertex and takes the extremes, which fits closer than rotating a local box would.
// An empty hull gives a zero-size box at the position.
Bounds MeshCollider::BoundsAt(const Pose& pose) const {
    const ConvexHull& hull = CachedHull(pose.scale);
    if (hull.Vertices().empty())
        return Bounds(pose.position, Vec3(0.f));
    Vec3 lo(0.f), hi(0.f);
    bool first = true;
    for (const Vec3& v : hull.Vertices()) {
        const Vec3 w = pose.position + pose.rotation * v;
        lo = first ? w : glm::min(lo, w);
        hi = first ? w : glm::max(hi, w);
        first = false;
    }
    return Bounds::FromMinMax(lo, hi);
}

bool MeshCollider::LocalRaycast(Vec3 origin, Vec3 direction, Vec3 scale, float& distance,
                                Vec3& normal) const {
    return CachedHull(scale).Raycast(origin, direction, distance, normal);
}

} // namespace engine
