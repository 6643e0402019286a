#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexHull.h"
#include "engine/render/Mesh.h"

namespace engine {

// The convex hull of a mesh (every mesh collider is convex: dents and holes are filled). Without a mesh of
// its own it takes the MeshFilter's on the same object when it joins the world. Non-uniform scale
// stretches the hull exactly.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(MeshRef mesh) : _mesh(std::move(mesh)) {}

    const MeshRef& SharedMesh() const { return _mesh; }
    void SetSharedMesh(MeshRef mesh);

    // The hull in the object's space at the given scale (its world scale by default).
    ConvexHull Hull() const;
    ConvexHull HullAtScale(Vec3 scale) const;

    void OnEnable() override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) const override;
    Vec3 LocalClosestPoint(Vec3 p, Vec3 scale) const override;
    Bounds BoundsAt(const Pose& pose) const override;
    bool LocalRaycast(Vec3 origin, Vec3 direction, Vec3 scale, float& distance, Vec3& normal) const override;

private:
    const ConvexHull& CachedHull(Vec3 scale) const;

    MeshRef _mesh;
    mutable ConvexHull _hull;
    mutable Vec3 _hullScale{0.f};
    mutable uint64_t _hullVersion = ~0ull;
    mutable const Mesh* _hullMesh = nullptr;
};

} // namespace engine
